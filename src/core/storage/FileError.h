#pragma once

#include "storage/HuesetError.h"

// Raised when a file cannot be read or written.
class EFileError : public EHuesetError {
public:
    using EHuesetError::EHuesetError;
};
