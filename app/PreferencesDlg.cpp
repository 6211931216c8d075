/*
 * Lets the user edit the settings in widgets and writes them to QSettings only on Save. The tabs'
 * constructors fill their controls from the stored values before connecting the signals; from then
 * on a change travels as contentChanged to the dialog, which enables Save. A change of the
 * locations file also goes on to the ephemerides tab, whose list of places is rebuilt from the
 * path not yet saved. Saving checks the time step first, then has the three tabs write their own
 * keys. The widgets themselves hold the pending values; only the language index and the layout
 * last read are kept aside, to tell whether a restart is needed.
 */
#include "PreferencesDlg.h"

#include "AppMsgXKT.h"
#include "FitToScreen.h"
#include "TavoDataPath.h"
#include "TavoMessage.h"
#include "UserNumber.h"
#include "UserNumberValidator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

QLabel* rightLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Two radio buttons in one exclusive group, laid out in a row.
QButtonGroup* radioPair(const QString& first, const QString& second, QWidget* parent, QHBoxLayout* row) {
    // The parent owns the group and the buttons, while the row only places them. Ids follow the
    // argument order: for "UTC" and "TT" they are 0 and 1. The rest of the code finds a button by
    // its text, not by its id.
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    int id = 0;
    for (const QString& text : {first, second}) {
        auto* button = new QRadioButton(text, parent);
        group->addButton(button, id++);
        row->addWidget(button);
    }
    row->addStretch();
    return group;
}

// Relies on the group being exclusive: Qt ignores unchecking the button that is checked, and
// checking another one releases it. With ISO checked and "JD" asked for, the first pass changes
// nothing and the second moves the mark. A text that matches no button leaves the choice as it
// was.
void checkText(QButtonGroup* group, const QString& text) {
    for (QAbstractButton* button : group->buttons())
        button->setChecked(button->text() == text);
}

// Text and tool tip are set together, so that the tool tip still gives the whole path where the
// label cuts it.
void showPath(QLabel* label, const QString& path) {
    label->setText(path);
    label->setToolTip(path);
}

// Gives an empty string when no button is checked, since checkedButton() is null then.
QString checkedText(QButtonGroup* group) {
    QAbstractButton* button = group->checkedButton();
    return button ? button->text() : QString();
}

} // namespace

// ---------------------------------------------------------------- DataTab

DataTab::DataTab(QWidget* parent) : QWidget(parent) {
    path_ = new QLabel(this);
    path_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A long path may be cut rather than make the dialog wider than the
    // screen; the tool tip shows it whole.
    path_->setMinimumWidth(200);
    auto* browse = new QPushButton(QIcon(":/intf/open-file.svg"), QString(), this);
    browse->setObjectName("browse");
    auto* defaults = new QDialogButtonBox(QDialogButtonBox::RestoreDefaults, this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(rightLabel(tr("Locations:"), this), 0, 0);
    grid->addWidget(path_, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(defaults, 0, 3);
    grid->setColumnStretch(1, 1);
    // The empty row below takes the spare height and keeps the controls at the top of the tab.
    grid->setRowStretch(1, 1);
    readSettings();
    connect(browse, &QPushButton::clicked, this, &DataTab::setLocationFile);
    connect(defaults->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &DataTab::resetLocationFile);
}

// The label's text is the only place where the pending path is kept, so whatever is shown is what
// gets saved.
QString DataTab::getLocationPath() const {
    return path_->text();
}

void DataTab::readSettings() {
    showPath(path_, TavoDataPath::resolveLocationPath());
}

void DataTab::setOption() {
    Q_EMIT contentChanged();
}

void DataTab::setLocationFile() {
    // The file dialog opens at the resolved path, not at a path picked since and still unsaved. An
    // empty result means the user cancelled: the label stays and no change is reported.
    const QString file = QFileDialog::getOpenFileName(this, QString(), TavoDataPath::resolveLocationPath(),
                                                      tr("INI files (*)"));
    if (file.isEmpty())
        return;
    showPath(path_, file);
    setOption();
}

// Only the label changes here; the stored path is replaced when the dialog is saved.
void DataTab::resetLocationFile() {
    showPath(path_, TavoDataPath::getLocationPath());
    setOption();
}

void DataTab::saveSettings() {
    QSettings settings;
    settings.setValue("Data/Place", path_->text());
    // The flag comes from comparing the two paths as texts, not from which button was used:
    // browsing to the default file stores false, just as the reset does.
    settings.setValue("Data/defaultLocationChanged", path_->text() != TavoDataPath::getLocationPath());
    settings.sync();
}

// --------------------------------------------------------- EphemeridesTab

EphemeridesTab::EphemeridesTab(QWidget* parent) : QWidget(parent) {
    place_ = new QComboBox(this);
    step_ = new QLineEdit(this);
    step_->setValidator(new UserNumberValidator(true, step_));
    unit_ = new QComboBox(this);
    // The visible name is translated, while the item's data is a fixed word. Settings store and
    // look up the data, so a stored unit survives a change of language.
    unit_->addItem(tr("Day"), "day");
    unit_->addItem(tr("Hour"), "hour");
    unit_->addItem(tr("Minute"), "minute");
    unit_->addItem(tr("Second"), "second");
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(step_);
    stepRow->addWidget(unit_);
    auto* scaleRow = new QHBoxLayout;
    // The radio texts are not translated because they serve as keys too: checkText and checkedText
    // compare them with fixed strings, and the time scale is stored as the button's text.
    timeScale_ = radioPair("UTC", "TT", this, scaleRow);
    auto* dateRow = new QHBoxLayout;
    dateFormat_ = radioPair("ISO", "JD", this, dateRow);
    auto* resultRow = new QHBoxLayout;
    resultFormat_ = radioPair("Decimal", "Sexagesimal", this, resultRow);

    auto* grid = new QGridLayout(this);
    grid->addWidget(rightLabel(tr("Location:"), this), 0, 0);
    grid->addWidget(place_, 0, 1);
    grid->addWidget(rightLabel(tr("Time step:"), this), 1, 0);
    grid->addLayout(stepRow, 1, 1);
    grid->addWidget(rightLabel(tr("Time scale:"), this), 2, 0);
    grid->addLayout(scaleRow, 2, 1);
    grid->addWidget(rightLabel(tr("Format date:"), this), 3, 0);
    grid->addLayout(dateRow, 3, 1);
    grid->addWidget(rightLabel(tr("Format result:"), this), 4, 0);
    grid->addLayout(resultRow, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    // Must come before the connections: currentIndexChanged also fires when code fills a box, and
    // that would be reported as a change by the user.
    readSettings();
    connect(place_, qOverload<int>(&QComboBox::currentIndexChanged), this, &EphemeridesTab::setOption);
    connect(unit_, qOverload<int>(&QComboBox::currentIndexChanged), this, &EphemeridesTab::setOption);
    // textEdited fires for typing only, not for setText; likewise idClicked below fires for clicks
    // and not for setChecked.
    connect(step_, &QLineEdit::textEdited, this, &EphemeridesTab::setOption);
    for (QButtonGroup* group : {timeScale_, dateFormat_, resultFormat_})
        connect(group, &QButtonGroup::idClicked, this, &EphemeridesTab::setOption);
}

void EphemeridesTab::setOption() {
    Q_EMIT contentChanged();
}

// Each top-level section of the INI file is one place, named by its section title. The old list is
// dropped first, and the selection with it.
void EphemeridesTab::fillLocationComboBox(const QString& path) {
    place_->clear();
    place_->addItems(QSettings(path, QSettings::IniFormat).childGroups());
}

// The place selected in the old list is not looked up in the new one: the selection falls to the
// first entry, or to none if the file has no sections. The boxes' signals are connected by now, so
// refilling also reports a change.
void EphemeridesTab::changeListLocation(const QString& path) {
    fillLocationComboBox(path);
    if (place_->currentIndex() < 0 && place_->count() > 0)
        place_->setCurrentIndex(0);
}

void EphemeridesTab::readSettings() {
    // The list has to be filled before the stored place can be searched in it.
    fillLocationComboBox(TavoDataPath::resolveLocationPath());
    QSettings settings;
    const QString place = settings.value("Ephemerides/Place", "Valmont, Observatory").toString();
    const int placeIndex = place_->findText(place, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With three places and a stored name not among them, index 0 is selected; with an empty list
    // the index is -1, no selection.
    place_->setCurrentIndex(placeIndex >= 0 ? placeIndex : (place_->count() > 0 ? 0 : -1));
    step_->setText(settings.value("Ephemerides/StepValue", 1).toString());
    // findData returns -1 for an unknown unit, which empties the box; saveSettings handles that
    // case.
    unit_->setCurrentIndex(unit_->findData(settings.value("Ephemerides/StepUnit", "day").toString(),
                                           Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Any stored value other than exactly "UTC" selects TT, so one of the two buttons is checked
    // in any case.
    checkText(timeScale_, settings.value("Ephemerides/TimeScale", "UTC").toString() == "UTC" ? "UTC" : "TT");
    // Both formats are stored as booleans, true meaning ISO and Sexagesimal. Those are also the
    // first-run choices, although Decimal is the first button of its pair.
    checkText(dateFormat_, settings.value("Format/Date", true).toBool() ? "ISO" : "JD");
    checkText(resultFormat_, settings.value("Format/Result", true).toBool() ? "Sexagesimal" : "Decimal");
}

bool EphemeridesTab::checkSettings() {
    // An empty optional means the text is no number, and it is tested before the value is read. So
    // "abc", 0 and -2 are refused, while 0.5 passes.
    const std::optional<double> step = parseUserNumber(step_->text());
    if (!step || *step <= 0.0) {
        showTavoNotice(this,
                       tr("<b>The time step '%1' should be a number greater than 0</b>").arg(step_->text()));
        return false;
    }
    return true;
}

// Does not check the step itself: checkSettings must have returned true before. The step is stored
// as typed, not as the parsed number, so readSettings shows the same text again.
void EphemeridesTab::saveSettings() {
    QSettings settings;
    settings.setValue("Ephemerides/Place", place_->currentText());
    settings.setValue("Ephemerides/StepValue", step_->text());
    // A stored unit that matched no item leaves the box empty: the first-run
    // unit is stored rather than an unknown one.
    const QString unit = unit_->currentIndex() >= 0 ? unit_->currentData().toString() : QString("day");
    settings.setValue("Ephemerides/StepUnit", unit);
    settings.setValue("Ephemerides/TimeScale", checkedText(timeScale_));
    settings.setValue("Format/Date", checkedText(dateFormat_) == "ISO");
    settings.setValue("Format/Result", checkedText(resultFormat_) == "Sexagesimal");
    settings.sync();
}

// ----------------------------------------------------------- InterfaceTab

InterfaceTab::InterfaceTab(QWidget* parent) : QWidget(parent) {
    language_ = new QComboBox(this);
    language_->setEditable(false);
    // The two buttons need no group: radio buttons with the same parent exclude each other by
    // default.
    vertical_ = new QRadioButton(tr("Vertical"), this);
    horizontal_ = new QRadioButton(tr("Horizontal"), this);
    auto* layoutRow = new QHBoxLayout;
    layoutRow->addWidget(vertical_);
    layoutRow->addWidget(horizontal_);
    layoutRow->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(rightLabel(tr("Language:"), this), 0, 0);
    grid->addWidget(language_, 0, 1);
    grid->addWidget(rightLabel(tr("Layout:"), this), 1, 0);
    grid->addLayout(layoutRow, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    readSettings();
    connect(language_, qOverload<int>(&QComboBox::currentIndexChanged), this, &InterfaceTab::setOption);
    // Switching the layout toggles both buttons and so reports the change twice, which does no
    // harm since the dialog only enables Save.
    connect(horizontal_, &QRadioButton::toggled, this, &InterfaceTab::setOption);
    connect(vertical_, &QRadioButton::toggled, this, &InterfaceTab::setOption);
}

void InterfaceTab::setOption() {
    Q_EMIT contentChanged();
}

// The name of each language in its own translation file.
static const char* const languageName = QT_TRANSLATE_NOOP("PreferencesDlg", "English");

// Loads each translation file into a temporary translator, which is never installed, just to ask
// it for the language's own name. A file that cannot be loaded is left out of the list.
void InterfaceTab::fillLanguageComboBox() {
    language_->clear();
    language_->addItem("English", "en");
    const QDir dir(TavoDataPath::getLocalePath());
    // The files come unsorted, so an index is valid only for the list as filled now; settings
    // therefore store the code.
    for (const QFileInfo& file : dir.entryInfoList({"tavo_*.qm"}, QDir::Files, QDir::NoSort)) {
        // For "tavo_fr.qm" the part before the first point is "tavo_fr", and dropping the five
        // characters of the prefix leaves "fr".
        const QString code = file.fileName().section('.', 0, 0).mid(int(qstrlen("tavo_")));
        // English is the source language, never loaded from a file: a
        // tavo_en.qm (the bundle ships one) would list it a second time.
        if (code == "en")
            continue;
        QTranslator translator;
        if (!translator.load(file.absoluteFilePath()))
            continue;
        language_->addItem(translator.translate("PreferencesDlg", languageName), code);
    }
}

void InterfaceTab::readSettings() {
    fillLanguageComboBox();
    QSettings settings;
    const int index = language_->findData(settings.value("Interface/Language", "en").toString(), Qt::UserRole,
                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Keeps the index really shown. If -1 were kept for a stored language that is no longer found,
    // isRestartRequired would report a change the user never made.
    readLanguageIndex_ = index >= 0 ? index : 0;
    language_->setCurrentIndex(readLanguageIndex_);
    readHorizontal_ = settings.value("Interface/HorizontalLayout", false).toBool();
    horizontal_->setChecked(readHorizontal_);
    vertical_->setChecked(!readHorizontal_);
}

// Compares the controls with what readSettings last saw, so switching to another language and back
// asks for no restart.
bool InterfaceTab::isRestartRequired() const {
    if (readHorizontal_ && !horizontal_->isChecked())
        return true;
    if (!readHorizontal_ && !vertical_->isChecked())
        return true;
    return language_->currentIndex() != readLanguageIndex_;
}

void InterfaceTab::saveSettings() {
    QSettings settings;
    settings.setValue("Interface/Language", language_->currentData().toString());
    settings.setValue("Interface/HorizontalLayout", horizontal_->isChecked());
    settings.sync();
}

// --------------------------------------------------------- PreferencesDlg

PreferencesDlg::PreferencesDlg(QWidget* parent) : QDialog(parent) {
    data_ = new DataTab(this);
    ephemerides_ = new EphemeridesTab(this);
    interface_ = new InterfaceTab(this);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(data_, QIcon(":/intf/preferences-data.svg"), tr("Data files"));
    tabs->addTab(ephemerides_, QIcon(":/intf/preferences-ephemeride.svg"), tr("Ephemerides"));
    tabs->addTab(interface_, QIcon(":/intf/preferences-interface.svg"), tr("Interface"));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    // Save stays disabled until a tab reports a change; the tabs were filled before these
    // connections exist.
    buttons_->button(QDialogButtonBox::Save)->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons_);

    connect(data_, &DataTab::contentChanged, this, &PreferencesDlg::enableSaveButton);
    // The places must follow the chosen file at once, so that the default place is picked from the
    // list that will be saved with it.
    connect(data_, &DataTab::contentChanged, this, &PreferencesDlg::changeListLocation);
    connect(ephemerides_, &EphemeridesTab::contentChanged, this, &PreferencesDlg::enableSaveButton);
    connect(interface_, &InterfaceTab::contentChanged, this, &PreferencesDlg::enableSaveButton);
    connect(buttons_, &QDialogButtonBox::accepted, this, &PreferencesDlg::save);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QWidget::close);

    setWindowTitle(AppMsgXKT::replace(tr("Tavo Preferences")));
    setWindowIcon(QIcon(":/logo/tavo.png"));
    // Added to the dialog's own flags: the hints alone drop the window type,
    // and a dialog with a parent would become a child widget inside it.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    fitToScreen(this);
}

// Undoing a change by hand does not disable Save again, as the tabs report changes without
// comparing values.
void PreferencesDlg::enableSaveButton() {
    buttons_->button(QDialogButtonBox::Save)->setEnabled(true);
}

void PreferencesDlg::changeListLocation() {
    ephemerides_->changeListLocation(data_->getLocationPath());
}

void PreferencesDlg::save() {
    // Checked before anything is written: a refused step leaves all the settings untouched and the
    // dialog open for correction.
    if (!ephemerides_->checkSettings())
        return;
    const bool restart = interface_->isRestartRequired();
    data_->saveSettings();
    ephemerides_->saveSettings();
    interface_->saveSettings();
    // The message appears only after the three tabs have written their settings, and the dialog
    // closes once it is dismissed.
    if (restart) {
        QMessageBox box(this);
        prepareTavoMessageBox(box);
        box.setText(tr("<b>Preferences saved</b>"));
        box.setInformativeText(
            AppMsgXKT::replace(tr("Please restart Tavo to take into account your modifications.")));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
    accept();
}
