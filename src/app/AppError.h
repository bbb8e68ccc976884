#pragma once

// The error a command raises when it cannot do what the user asked. The main
// window shows its text in a message box; the command changes nothing.

#include "storage/HuesetError.h"

class EAppError : public EHuesetError {
public:
    using EHuesetError::EHuesetError;
};
