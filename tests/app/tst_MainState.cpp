/*
 * Checks the state object of the main window and the window titles built from it. MainTitles is
 * tried on its own with a table of file names, flags and wordings, and TMainState::Titles is then
 * expected to build the same form from the state's own values. The setters run through a table of
 * lambdas, so that a single test body can count the Changed signals of each. No events are
 * processed, so a signal has to arrive during the setter's call.
 */
#include "app/MainState.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using TSetter = std::function<void(TMainState &, bool Other)>;
// Makes the std::function usable as a column type, so that a table row can carry the setter to
// call.
Q_DECLARE_METATYPE(TSetter)

class tst_MainState : public QObject {
    Q_OBJECT

private slots:
    void StartsUntitledWithConvertersShown();
    void TitlesFollowFileAndModifiedFlag_data();
    void TitlesFollowFileAndModifiedFlag();
    void SetterSignalsOnlyAChange_data();
    void SetterSignalsOnlyAChange();
    void TitlesAreTheStatesOwn();
};

// The setter table further down depends on these start values: its first call for each property
// must move away from them.
void tst_MainState::StartsUntitledWithConvertersShown()
{
    const TMainState state;
    QVERIFY(state.PaletteFileName().isEmpty());
    QVERIFY(!state.PaletteModified());
    QVERIFY(!state.StayOnTop());
    QVERIFY(state.MoreConverters());
    QCOMPARE(state.UntitledName(), QString("UNTITLED"));
    QCOMPARE(state.ModifiedMarker(), QString(" *"));
}

// Caption is expected to carry the file name with its folder, Title the bare file name. The marker
// brings its own leading blank, so it is appended as it stands.
void tst_MainState::TitlesFollowFileAndModifiedFlag_data()
{
    QTest::addColumn<QString>("File");
    QTest::addColumn<bool>("Modified");
    QTest::addColumn<QString>("Untitled");
    QTest::addColumn<QString>("Marker");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Title");
    QTest::newRow("untitled") << "" << false << "UNTITLED"
                              << " *"
                              << "Hueset 1.0 BETA 2 - UNTITLED"
                              << "Hueset 1.0 BETA 2 - UNTITLED";
    QTest::newRow("untitled, changed") << "" << true << "UNTITLED"
                                       << " *"
                                       << "Hueset 1.0 BETA 2 - UNTITLED *"
                                       << "Hueset 1.0 BETA 2 - UNTITLED *";
    QTest::newRow("file") << "/pal/warm.hueset" << false << "UNTITLED"
                          << " *"
                          << "Hueset 1.0 BETA 2 - /pal/warm.hueset"
                          << "Hueset 1.0 BETA 2 - warm.hueset";
    QTest::newRow("file, changed") << "/pal/warm.hueset" << true << "UNTITLED"
                                   << " *"
                                   << "Hueset 1.0 BETA 2 - /pal/warm.hueset *"
                                   << "Hueset 1.0 BETA 2 - warm.hueset *";
    // Without a folder there is nothing to cut off, and both titles are the same.
    QTest::newRow("file without folder") << "warm.hueset" << false << "UNTITLED"
                                         << " *"
                                         << "Hueset 1.0 BETA 2 - warm.hueset"
                                         << "Hueset 1.0 BETA 2 - warm.hueset";
    QTest::newRow("own names") << "" << true << "new"
                               << " (changed)"
                               << "Hueset 1.0 BETA 2 - new (changed)"
                               << "Hueset 1.0 BETA 2 - new (changed)";
    // The untitled name counts only while the file name is empty, so "new" must not show up here.
    QTest::newRow("untitled name unused for a file") << "/pal/a.json" << false << "new"
                                                     << " *"
                                                     << "Hueset 1.0 BETA 2 - /pal/a.json"
                                                     << "Hueset 1.0 BETA 2 - a.json";
}

void tst_MainState::TitlesFollowFileAndModifiedFlag()
{
    QFETCH(QString, File);
    QFETCH(bool, Modified);
    QFETCH(QString, Untitled);
    QFETCH(QString, Marker);
    QFETCH(QString, Caption);
    QFETCH(QString, Title);
    const TMainTitles titles = MainTitles(File, Modified, Untitled, Marker);
    QCOMPARE(titles.Caption, Caption);
    QCOMPARE(titles.ApplicationTitle, Title);
}

// Other = false gives a value unlike the start value, and true gives one unlike the first. A flag
// has just two values, so its second change leads back to the start: PaletteModified goes from
// false to true to false.
void tst_MainState::SetterSignalsOnlyAChange_data()
{
    QTest::addColumn<TSetter>("Set");
    QTest::newRow("PaletteFileName") << TSetter(
        [](TMainState &S, bool Other) { S.SetPaletteFileName(Other ? "/pal/b.hueset" : "/pal/a.hueset"); });
    QTest::newRow("PaletteModified") << TSetter(
        [](TMainState &S, bool Other) { S.SetPaletteModified(!Other); });
    QTest::newRow("StayOnTop") << TSetter([](TMainState &S, bool Other) { S.SetStayOnTop(!Other); });
    // Passed on without the negation used for the other flags, because the converters start shown:
    // false is the change here.
    QTest::newRow("MoreConverters") << TSetter([](TMainState &S, bool Other) { S.SetMoreConverters(Other); });
    QTest::newRow("UntitledName") << TSetter(
        [](TMainState &S, bool Other) { S.SetUntitledName(Other ? "UNTITLED" : "new"); });
    QTest::newRow("ModifiedMarker") << TSetter(
        [](TMainState &S, bool Other) { S.SetModifiedMarker(Other ? " *" : " (changed)"); });
}

void tst_MainState::SetterSignalsOnlyAChange()
{
    QFETCH(TSetter, Set);
    // A new state for each row, so that the counting starts from the initial values and no row
    // depends on another.
    TMainState state;
    QSignalSpy changed(&state, &TMainState::Changed);
    // Each first call moves away from the start value, the second repeats it.
    Set(state, false);
    QCOMPARE(changed.size(), 1);
    Set(state, false);
    QCOMPARE(changed.size(), 1);
    // Going back to the start value is a change as well: what counts is the difference from the
    // current value, not from the first one.
    Set(state, true);
    QCOMPARE(changed.size(), 2);
}

void tst_MainState::TitlesAreTheStatesOwn()
{
    TMainState state;
    state.SetPaletteFileName("/pal/warm.hueset");
    state.SetPaletteModified(true);
    // Replaces the default " *", so the expected titles prove that the state hands its own marker
    // on.
    state.SetModifiedMarker(" +");
    const TMainTitles titles = state.Titles();
    QCOMPARE(titles.Caption, QString("Hueset 1.0 BETA 2 - /pal/warm.hueset +"));
    QCOMPARE(titles.ApplicationTitle, QString("Hueset 1.0 BETA 2 - warm.hueset +"));
}

QTEST_GUILESS_MAIN(tst_MainState)
#include "tst_MainState.moc"
