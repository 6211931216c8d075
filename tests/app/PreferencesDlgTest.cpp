// The preferences: what the tabs show on a first run, when Save is enabled
// and what it writes, when a restart is asked for, the language list built
// from the translation files, and a new locations file listed at once.
#include "PreferencesDlg.h"
#include "ModalAnswer.h"
#include "TavoDataPath.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// A failed ASSERT here returns from this helper alone, and the calling test goes on. The temporary
// stream ends with its statement, so its buffer reaches the file before the file closes.
void writeFile(const QString& path, const char* text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&file) << text;
}

// With no button checked the result is an empty string, so a comparison fails with a readable
// message instead of dereferencing null.
QString checkedText(QButtonGroup* group) {
    return group->checkedButton() ? group->checkedButton()->text() : QString();
}

// Starts each test from empty settings and an installed locations file that holds the default
// place. Both live outside the fixture object and would otherwise carry over from one test to the
// next.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        withValmont = dir.filePath("with.dat");
        withoutValmont = dir.filePath("without.dat");
        // The default place comes second, so a dialog that shows it must have looked for it and
        // not just taken the first entry. Its comma is written as %2C in the section name and read
        // back as a comma.
        writeFile(withValmont, "[Alpha]\naltitude=1\nlatitude=1 0 0 N\nlongitude=1 0 0 E\n\n"
                               "[Valmont%2C Observatory]\naltitude=2\nlatitude=2 0 0 N\nlongitude=2 0 0 E\n");
        writeFile(withoutValmont, "[Zeta]\naltitude=1\nlatitude=1 0 0 N\nlongitude=1 0 0 E\n\n"
                                  "[Beta]\naltitude=2\nlatitude=2 0 0 N\nlongitude=2 0 0 E\n");
        QSettings settings;
        settings.clear();
        settings.sync();
        // The installed locations file of the test program's own folder.
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/data");
        // QFile::copy refuses to overwrite, so a file left by an aborted run has to go first or
        // the copy below would fail.
        QFile::remove(TavoDataPath::getLocationPath());
        ASSERT_TRUE(QFile::copy(withValmont, TavoDataPath::getLocationPath()));
    }
    // Runs even after a failed ASSERT in the test body. Removing the whole locale folder keeps the
    // translation files of one test out of the language list of the next; the settings are cleared
    // in SetUp instead.
    void TearDown() override {
        QFile::remove(TavoDataPath::getLocationPath());
        QDir(TavoDataPath::getLocalePath()).removeRecursively();
    }

    static QPushButton* save(PreferencesDlg& dlg) { return dlg.buttonBox()->button(QDialogButtonBox::Save); }

    QTemporaryDir dir;
    QString withValmont;
    QString withoutValmont;
};

TEST_F(Preferences, FirstRunValues) {
    PreferencesDlg dlg;
    EXPECT_EQ(dlg.dataTab()->getLocationPath(), TavoDataPath::getLocationPath());
    EphemeridesTab* eph = dlg.ephemeridesTab();
    EXPECT_EQ(eph->placeBox()->currentText(), "Valmont, Observatory");
    EXPECT_EQ(eph->stepField()->text(), "1");
    EXPECT_EQ(eph->unitBox()->currentData().toString(), "day");
    EXPECT_EQ(checkedText(eph->timeScaleGroup()), "UTC");
    EXPECT_EQ(checkedText(eph->dateFormatGroup()), "ISO");
    EXPECT_EQ(checkedText(eph->resultFormatGroup()), "Sexagesimal");
    EXPECT_EQ(dlg.interfaceTab()->languageBox()->currentData().toString(), "en");
    EXPECT_TRUE(dlg.interfaceTab()->verticalButton()->isChecked());
    EXPECT_FALSE(save(dlg)->isEnabled());
    EXPECT_FALSE(dlg.interfaceTab()->isRestartRequired());
}

// The stored file lacks the default place, so the list falls back to its first entry. A stored
// unit that the box does not know has no such fallback: nothing is selected and the index is -1.
TEST_F(Preferences, WithoutTheDefaultPlaceTheFirstPlaceIsShown) {
    {
        QSettings settings;
        settings.setValue("Data/Place", withoutValmont);
        settings.setValue("Ephemerides/StepUnit", "fortnight");
    }
    PreferencesDlg dlg;
    EXPECT_EQ(dlg.ephemeridesTab()->placeBox()->currentIndex(), 0);
    EXPECT_EQ(dlg.ephemeridesTab()->unitBox()->currentIndex(), -1);
}

TEST_F(Preferences, AnyChangeEnablesSaveWhichWritesEveryKey) {
    PreferencesDlg dlg;
    // The keys are typed after the "1" already in the field, so the step becomes 15, the value
    // expected in the settings below.
    QTest::keyClicks(dlg.ephemeridesTab()->stepField(), "5");
    EXPECT_TRUE(save(dlg)->isEnabled());
    dlg.ephemeridesTab()->timeScaleGroup()->buttons()[1]->click();
    dlg.ephemeridesTab()->unitBox()->setCurrentIndex(1);
    save(dlg)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    QSettings settings;
    EXPECT_EQ(settings.value("Data/Place").toString(), TavoDataPath::getLocationPath());
    EXPECT_FALSE(settings.value("Data/defaultLocationChanged").toBool());
    EXPECT_EQ(settings.value("Ephemerides/Place").toString(), "Valmont, Observatory");
    EXPECT_EQ(settings.value("Ephemerides/StepValue").toString(), "15");
    EXPECT_EQ(settings.value("Ephemerides/StepUnit").toString(), "hour");
    EXPECT_EQ(settings.value("Ephemerides/TimeScale").toString(), "TT");
    // The two Format keys hold booleans: true stands for the ISO and Sexagesimal buttons, which
    // are checked on a first run and left alone here.
    EXPECT_TRUE(settings.value("Format/Date").toBool());
    EXPECT_TRUE(settings.value("Format/Result").toBool());
    EXPECT_EQ(settings.value("Interface/Language").toString(), "en");
    EXPECT_FALSE(settings.value("Interface/HorizontalLayout").toBool());
}

TEST_F(Preferences, AStepThatIsNotAPositiveNumberIsRefused) {
    // "1.5h" begins with a valid number, so it fails only if the whole text is parsed; "0" and
    // "-2" are numbers but not positive.
    for (const char* step : {"abc", "1.5h", "0", "-2", ""}) {
        SCOPED_TRACE(step);
        // SetUp runs once for the whole loop, so each step clears the settings itself.
        QSettings().clear();
        PreferencesDlg dlg;
        dlg.ephemeridesTab()->stepField()->setText(step);
        // A click on a disabled button does nothing, and no message would then appear to be
        // answered.
        dlg.enableSaveButton();
        // The answer is arranged before the click because the message box is modal and holds up
        // click() until it is closed.
        auto message = answerMessageBox(QMessageBox::Ok);
        save(dlg)->click();
        ASSERT_TRUE(message->answered);
        EXPECT_TRUE(message->text.startsWith("<b>The time step")) << message->text.toStdString();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(QSettings().contains("Ephemerides/StepValue"));
    }
}

// What counts is the final state against the one at the start, not whether something was touched:
// going to horizontal and back to vertical, or to French and back to English, asks for no restart.
TEST_F(Preferences, RestartOnlyWhenLanguageOrLayoutEndsDifferent) {
    const QString locale = TavoDataPath::getLocalePath();
    QDir().mkpath(locale);
    ASSERT_TRUE(QFile::copy(QString(TAVO_LOCALE_DIR) + "/tavo_fr.qm", locale + "tavo_fr.qm"));
    PreferencesDlg dlg;
    InterfaceTab* tab = dlg.interfaceTab();
    tab->horizontalButton()->setChecked(true);
    EXPECT_TRUE(tab->isRestartRequired());
    tab->verticalButton()->setChecked(true);
    EXPECT_FALSE(tab->isRestartRequired());
    // Built-in English plus the copied French file make two entries, with French at index 1.
    ASSERT_EQ(tab->languageBox()->count(), 2);
    tab->languageBox()->setCurrentIndex(1);
    EXPECT_TRUE(tab->isRestartRequired());
    tab->languageBox()->setCurrentIndex(0);
    EXPECT_FALSE(tab->isRestartRequired());
    // Save stays enabled although every value is back where it began, unlike the restart flag.
    EXPECT_TRUE(save(dlg)->isEnabled());

    tab->languageBox()->setCurrentIndex(1);
    auto notice = answerMessageBox(QMessageBox::Ok);
    save(dlg)->click();
    ASSERT_TRUE(notice->answered);
    EXPECT_EQ(notice->text, "<b>Preferences saved</b>");
    EXPECT_EQ(notice->informativeText, "Please restart Tavo to take into account your modifications.");
    EXPECT_EQ(QSettings().value("Interface/Language").toString(), "fr");
}

TEST_F(Preferences, LanguagesComeFromTheTranslationFilesThatLoad) {
    const QString locale = TavoDataPath::getLocalePath();
    QDir().mkpath(locale);
    ASSERT_TRUE(QFile::copy(QString(TAVO_LOCALE_DIR) + "/tavo_fr.qm", locale + "tavo_fr.qm"));
    ASSERT_TRUE(QFile::copy(QString(TAVO_LOCALE_DIR) + "/tavo_en.qm", locale + "tavo_en.qm"));
    // Both this file and the folder below match the naming pattern of translation files but cannot
    // be loaded, so neither may add a language.
    writeFile(locale + "tavo_xx.qm", "not a translation file");
    QDir().mkpath(locale + "tavo_dir.qm");
    {
        QSettings settings;
        settings.setValue("Interface/Language", "fr");
    }
    PreferencesDlg dlg;
    QComboBox* box = dlg.interfaceTab()->languageBox();
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i) + "=" + box->itemData(i).toString();
    // Sorted so that the test does not depend on the order of the entries in the box.
    items.sort();
    // English is built in: its own file (the bundle ships tavo_en.qm) adds no second item.
    EXPECT_EQ(items, (QStringList{"English=en", QString::fromUtf8("Français=fr")}));
    EXPECT_EQ(box->currentData().toString(), "fr");
}

// Choosing a file in the data tab must refill the place list of the ephemerides tab in the same
// open dialog, before anything is saved.
TEST_F(Preferences, AnotherLocationsFileListsItsPlacesAtOnce) {
    PreferencesDlg dlg;
    auto chosen = answerFileDialog(withoutValmont);
    dlg.dataTab()->setLocationFile();
    ASSERT_TRUE(chosen->answered);
    EXPECT_EQ(dlg.dataTab()->getLocationPath(), withoutValmont);
    QComboBox* places = dlg.ephemeridesTab()->placeBox();
    ASSERT_EQ(places->count(), 2);
    EXPECT_EQ(places->currentIndex(), 0);
    EXPECT_TRUE(save(dlg)->isEnabled());
    save(dlg)->click();
    EXPECT_EQ(QSettings().value("Data/Place").toString(), withoutValmont);
    EXPECT_TRUE(QSettings().value("Data/defaultLocationChanged").toBool());
    // Compared with the entry shown first, not with a fixed name, which leaves the order of the
    // places open.
    EXPECT_EQ(QSettings().value("Ephemerides/Place").toString(), places->itemText(0));

    dlg.dataTab()->resetLocationFile();
    EXPECT_EQ(dlg.dataTab()->getLocationPath(), TavoDataPath::getLocationPath());
    EXPECT_EQ(places->count(), 2);
    // Both files hold two places, so the count alone would not show that the list was refilled;
    // the name does.
    EXPECT_EQ(places->itemText(1), "Valmont, Observatory");
}

} // namespace
