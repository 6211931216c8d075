/*
 * Builds the main window, loads its configuration and turns what its fields hold into the numbers
 * and texts of a computation. The constructor sets the order: the menu first, because it gives
 * access to the log window, then the configuration, the three boxes, the stored settings and last
 * the layout. Settings, menu signals and date pickers all write through the same setters, so the
 * widgets hold the place, time scale and step, while the two dates live in members beside their
 * button texts. isEpochDefined() checks that state; the getters convert it and put neutral values
 * in place of unreadable numbers, so the check belongs before them.
 */
#include "Interface.h"

#include "AppMsgXKT.h"
#include "Application.h"
#include "DateConverterDlg.h"
#include "FitToScreen.h"
#include "LocationsFile.h"
#include "LogDlg.h"
#include "Menu.h"
#include "RequestTags.h"
#include "ResultDlg.h"
#include "Startup.h"
#include "StartupDlg.h"
#include "TavoDataPath.h"
#include "TavoMessage.h"
#include "UserNumber.h"
#include "UserNumberValidator.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/FileAccess.h"
#include "orvel/dataprovider/CalcephProvider.h"
#include "orvel/engine/Orvel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <clocale>
#include <cmath>
#include <sstream>

using orvel::GregorianCalendarDate;
using orvel::TT;

namespace {

// Works on a copy of the widget's font. Child widgets inherit the bold font once it is set on a
// box, which is why the box builders below set it back to normal on the inner widgets.
QFont boldFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    return font;
}

// A field keeps the width its content needs when the window grows; the rows
// end with a stretch that takes the rest.
void keepNaturalWidth(QWidget* field) {
    // Only the horizontal policy changes; the vertical one is read back and passed on as it was.
    field->setSizePolicy(QSizePolicy::Fixed, field->sizePolicy().verticalPolicy());
}

// The rows inside the flat boxes keep little room above and below them, so
// that the whole window, button included, fits a screen 500 px high (1000
// px at a scale factor of 2).
void compactRows(QLayout* row) {
    const QMargins margins = row->contentsMargins();
    row->setContentsMargins(margins.left(), 2, margins.right(), 2);
}

QSpinBox* spinBox(int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setSingleStep(1);
    box->setValue(0);
    return box;
}

QComboBox* sideBox(const char* first, const char* second, QWidget* parent) {
    auto* box = new QComboBox(parent);
    // The shown text is translated but the item data keeps the plain letter, so lookups and sign
    // tests work in every interface language. The first item is the initial choice.
    box->addItem(QCoreApplication::translate("Interface", first), first);
    box->addItem(QCoreApplication::translate("Interface", second), second);
    return box;
}

// Fills the four widgets of one coordinate. QSpinBox clamps a value outside its range to the
// nearest bound, and a side that matches no item data leaves the current side selected.
void setSexagesimal(const SexagesimalValue& value, QSpinBox* degrees, QSpinBox* minutes, QSpinBox* seconds,
                    QComboBox* side) {
    degrees->setValue(value.degrees);
    minutes->setValue(value.minutes);
    seconds->setValue(value.seconds);
    const int index = side->findData(value.side, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        side->setCurrentIndex(index);
}

// Joins the fields into signed decimal degrees; `negative` is the untranslated letter of the side
// that counts below zero. For example 2° 30' 36" gives 2 + 0.5 + 0.01 = 2.51, and with side W and
// `negative` "W" the result is -2.51.
double degreesOf(const QSpinBox* degrees, const QSpinBox* minutes, const QSpinBox* seconds,
                 const QComboBox* side, const char* negative) {
    // The divisors are floating point on purpose: with integers, 30 / 60 would be 0 and the
    // minutes would be lost.
    const double value = degrees->value() + minutes->value() / 60.0 + seconds->value() / 3600.0;
    return side->currentData().toString() == negative ? -value : value;
}

// Pads with zeros to a fixed width: 2, 5, 9 with three degree digits reads 002° 05' 09". Unlike
// degreesOf, it takes the side's translated text, since this is for display.
QString sexagesimalText(const QSpinBox* degrees, const QSpinBox* minutes, const QSpinBox* seconds,
                        const QComboBox* side, int degreeDigits) {
    return QString("%1° %2' %3\" %4")
        .arg(degrees->value(), degreeDigits, 10, QChar('0'))
        .arg(minutes->value(), 2, 10, QChar('0'))
        .arg(seconds->value(), 2, 10, QChar('0'))
        .arg(side->currentText());
}

} // namespace

Interface::Interface(QWidget* parent, const QDate& today) : QMainWindow(parent) {
    StartupDlg splash(100);
    splash.show();
    // On Unix, Qt's application object adopts the locale of the environment, which may use a
    // decimal comma. This puts the C library's number reading and writing back to a decimal point;
    // QLocale is not affected.
    std::setlocale(LC_NUMERIC, "C");
    orvel::CalcephProvider::setDefaultErrorHandler();
    splash.setValue(30);

    menu_ = new Menu(this);
    statusLabel_ = new QLabel(tr("Ready"), this);
    logIndicator_ = new QLabel(this);
    firstYear_ = 1963;
    lastYear_ = tavoBuildYear + 1;
    // Connected before getConfigData(), which may already log an error, so that the indicator in
    // the status bar shows it. The slot uses logIndicator_, which therefore has to exist by now.
    connect(menu_->logWindow(), &LogDlg::logChanged, this, &Interface::updateStatusBar);
    connect(menu_, &Menu::logsReaded, this, &Interface::clearStatusBar);

    // Needs menu_ for its log messages, and has to run before the tree is built from config_.
    getConfigData();
    splash.setValue(60);
    connect(menu_, &Menu::locationChanged, this, &Interface::setCoordinate);
    connect(menu_, &Menu::epochPreferencesChanged, this, &Interface::setEpochPreferences);

    coordinateBox_ = createCoordinateGroupBox();
    epochBox_ = createEpochGroupBox(today);
    ephemerideBox_ = createEphemerideGroupBox();
    computeButton_ = new QPushButton(tr("Compute Ephemerides"), this);
    connect(computeButton_, &QPushButton::clicked, this, &Interface::compute);

    // Has to follow the three box builders, because it writes into their widgets, and come before
    // the layout, because it also sets horizontalLayout_.
    readSettings();

    auto* grid = new QGridLayout;
    // Horizontal: the two input boxes are stacked on the left, and the tree spans both rows beside
    // them and takes the extra width. Otherwise the input boxes share the first row and the tree
    // spans both columns below.
    if (horizontalLayout_) {
        grid->addWidget(coordinateBox_, 0, 0);
        grid->addWidget(epochBox_, 1, 0);
        grid->addWidget(ephemerideBox_, 0, 1, 2, 1);
        grid->addWidget(computeButton_, 2, 0, 1, 2);
        grid->setColumnStretch(1, 1);
    } else {
        grid->addWidget(coordinateBox_, 0, 0);
        grid->addWidget(epochBox_, 0, 1);
        grid->addWidget(ephemerideBox_, 1, 0, 1, 2);
        grid->addWidget(computeButton_, 2, 0, 1, 2);
        grid->setRowStretch(2, 1);
    }
    auto* central = new QWidget(this);
    central->setLayout(grid);
    setCentralWidget(central);
    setMenuBar(menu_);

    statusBar()->addWidget(statusLabel_, 1);
    statusBar()->addPermanentWidget(logIndicator_, 0);
    setWindowTitle(AppMsgXKT::title());
    setWindowIcon(QIcon(":/logo/tavo.png"));
    // Comes after the central widget, menu bar and status bar are in place, because the size is
    // taken from the window's size hint.
    fitToScreen(this);
    splash.setValue(100);
}

Interface::~Interface() = default;

// The log and results windows are reached through the menu, so neither accessor may be called
// before menu_ is created.
LogDlg* Interface::logDlg() const {
    return menu_->logWindow();
}
ResultDlg* Interface::resultDlg() const {
    return menu_->resultWindow();
}

// Reads the configuration file twice. The first pass is needed only to find the translation file
// of the chosen language; the second replaces the tags in the raw text and parses the result.
// Needs menu_, since a missing language is logged.
void Interface::getConfigData() {
    const std::string path = tavoConfigPath();
    ConfigData config;
    orvel::loadConfigFromFile(path, config);
    std::string language = QSettings().value("Interface/Language", "en").toString().toStdString();
    // Tested first because at() below throws std::out_of_range for an unknown key. The fallback is
    // not tested, so the configuration has to list "en".
    if (!config.jsonPath.translations.count(language)) {
        addLogErrorMsg(
            QString::fromStdString("The json key 'jsonPath/translations/" + language +
                                   "' doesn't exist. Fallback language for unfinished translation is "
                                   "set to English."));
        language = "en";
    }
    orvel::loadConfigFromFile(getFilesPath(config.jsonPath.translations.at(language), config),
                              config.translationTags);
    std::string text = orvel::getDataFromFileAsString(path);
    // The tags are replaced in the text before it is parsed, so a translated string can stand
    // anywhere in the file, not just in chosen fields.
    replaceJsonTag(text, config.translationTags);
    std::istringstream in(text);
    orvel::ConfigReader reader;
    in >> reader;
    reader >> config;
    // config_ is assigned only here, so an exception from reading or parsing leaves the earlier
    // configuration in place.
    config_ = std::move(config);
}

void Interface::addLogErrorMsg(const QString& message) {
    const QString dashes(73, '-');
    logDlg()->add(LogDlg::ErrorLevel, dashes);
    logDlg()->add(LogDlg::ErrorLevel, message);
    logDlg()->add(LogDlg::ErrorLevel, tr("Please report the following bug to ") + tavoContactAddress());
    logDlg()->add(LogDlg::ErrorLevel, dashes);
}

QGroupBox* Interface::createCoordinateGroupBox() {
    auto* box = new QGroupBox(tr("Local Coordinates"), this);
    box->setFont(boldFont(box));
    auto* layout = new QVBoxLayout(box);

    auto* longitude = new QGroupBox(tr("Longitude (° ' \")"), box);
    longitude->setFlat(true);
    auto* lonRow = new QHBoxLayout(longitude);
    lonDeg_ = spinBox(180, longitude);
    lonMin_ = spinBox(59, longitude);
    lonSec_ = spinBox(59, longitude);
    // The letters have to agree with the side stored for a place, which setSexagesimal looks up,
    // and with the "W" that getLongitude() takes as negative. The same holds for "N" and "S" and
    // getLatitude().
    lonSide_ = sideBox("W", "E", longitude);
    // The casts give the braced list a single element type; spin box and combo box pointers
    // together would not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(lonDeg_), static_cast<QWidget*>(lonMin_),
                       static_cast<QWidget*>(lonSec_), static_cast<QWidget*>(lonSide_)}) {
        keepNaturalWidth(w);
        lonRow->addWidget(w);
    }
    lonRow->addStretch();
    compactRows(lonRow);

    auto* latitude = new QGroupBox(tr("Latitude (° ' \")"), box);
    latitude->setFlat(true);
    auto* latRow = new QHBoxLayout(latitude);
    latDeg_ = spinBox(90, latitude);
    latMin_ = spinBox(59, latitude);
    latSec_ = spinBox(59, latitude);
    latSide_ = sideBox("N", "S", latitude);
    for (QWidget* w : {static_cast<QWidget*>(latDeg_), static_cast<QWidget*>(latMin_),
                       static_cast<QWidget*>(latSec_), static_cast<QWidget*>(latSide_)}) {
        keepNaturalWidth(w);
        latRow->addWidget(w);
    }
    latRow->addStretch();
    compactRows(latRow);

    auto* altitude = new QGroupBox(tr("Altitude (m)"), box);
    altitude->setFlat(true);
    auto* altGrid = new QGridLayout(altitude);
    altitude_ = new QLineEdit("0", altitude);
    altitude_->setValidator(new UserNumberValidator(true, altitude_));
    keepNaturalWidth(altitude_);
    altGrid->addWidget(altitude_, 0, 0);
    altGrid->setColumnStretch(1, 1);
    compactRows(altGrid);

    // These boxes inherit the bold font of the outer box; setting it to normal here keeps bold for
    // the outer title alone.
    for (QGroupBox* flat : {longitude, latitude, altitude}) {
        QFont normal = flat->font();
        normal.setBold(false);
        flat->setFont(normal);
        layout->addWidget(flat);
    }
    return box;
}

QGroupBox* Interface::createEpochGroupBox(const QDate& today) {
    // A clock past the covered years starts at the last day covered: with lastYear_ 2026 and today
    // 5 March 2027, the start is 31 December 2026 at 00:00:00.
    startDate_ = lastYear_ < today.year()
                     ? GregorianCalendarDate<TT>(lastYear_, 12, 31, 0, 0, 0.0, TT())
                     : GregorianCalendarDate<TT>(today.year(), today.month(), today.day(), 0, 0, 0.0, TT());
    // One day later, so the initial pair meets the rule of isEpochDefined() that the stop comes
    // after the start.
    stopDate_ = startDate_.getNextDay();

    // Each picker is made once and reused for every opening. A chosen date comes back through
    // dateSet, not through the return value of exec().
    startPicker_ = new DateConverterDlg(getFormatedDate(startDate_), firstYear_, lastYear_, this);
    startPicker_->set(startDate_);
    stopPicker_ = new DateConverterDlg(getFormatedDate(stopDate_), firstYear_, lastYear_, this);
    stopPicker_->set(stopDate_);
    connect(startPicker_, &DateConverterDlg::dateSet, this, &Interface::setStartDate);
    connect(stopPicker_, &DateConverterDlg::dateSet, this, &Interface::setStopDate);

    auto* box = new QGroupBox(QString("%1 [%2 .. %3]").arg(tr("Epoch")).arg(firstYear_).arg(lastYear_), this);
    box->setFont(boldFont(box));
    startButton_ = new QPushButton(QIcon(":/intf/calendar.svg"), getFormatedDate(startDate_), box);
    stopButton_ = new QPushButton(QIcon(":/intf/calendar.svg"), getFormatedDate(stopDate_), box);
    connect(startButton_, &QPushButton::clicked, this, &Interface::selectStartDate);
    connect(stopButton_, &QPushButton::clicked, this, &Interface::selectStopDate);

    auto* scaleBox = new QGroupBox(tr("Time Scale"), box);
    scaleBox->setFlat(true);
    auto* scaleRow = new QHBoxLayout(scaleBox);
    utc_ = new QRadioButton("UTC", scaleBox);
    tt_ = new QRadioButton("TT", scaleBox);
    timeScaleGroup_ = new QButtonGroup(this);
    // setEpochPreferences() only checks one of the two buttons; exclusivity is what unchecks the
    // other.
    timeScaleGroup_->setExclusive(true);
    timeScaleGroup_->addButton(utc_);
    timeScaleGroup_->addButton(tt_);
    scaleRow->addWidget(utc_);
    scaleRow->addWidget(tt_);
    scaleRow->addStretch();
    compactRows(scaleRow);

    auto* stepBox = new QGroupBox(tr("Time Step"), box);
    stepBox->setFlat(true);
    auto* stepRow = new QHBoxLayout(stepBox);
    stepValue_ = new QLineEdit(stepBox);
    stepValue_->setValidator(new UserNumberValidator(true, stepValue_));
    stepUnit_ = new QComboBox(stepBox);
    // The untranslated data is what the settings store and what getStep() returns; the translated
    // text is only shown.
    stepUnit_->addItem(tr("Day"), "day");
    stepUnit_->addItem(tr("Hour"), "hour");
    stepUnit_->addItem(tr("Minute"), "minute");
    stepUnit_->addItem(tr("Second"), "second");
    keepNaturalWidth(stepValue_);
    keepNaturalWidth(stepUnit_);
    stepRow->addWidget(stepValue_);
    stepRow->addWidget(stepUnit_);
    stepRow->addStretch();
    compactRows(stepRow);

    auto* layout = new QVBoxLayout(box);
    for (QWidget* w : {static_cast<QWidget*>(startButton_), static_cast<QWidget*>(stopButton_),
                       static_cast<QWidget*>(scaleBox), static_cast<QWidget*>(stepBox)}) {
        QFont normal = w->font();
        normal.setBold(false);
        w->setFont(normal);
        layout->addWidget(w);
    }
    // Runs after the widgets were added, because setAlignment finds only a widget that is already
    // in the layout.
    for (QPushButton* button : {startButton_, stopButton_}) {
        keepNaturalWidth(button);
        layout->setAlignment(button, Qt::AlignLeft);
    }
    return box;
}

QGroupBox* Interface::createEphemerideGroupBox() {
    auto* box = new QGroupBox(tr("Ephemerides"), this);
    box->setFlat(true);
    box->setFont(boldFont(box));
    // Reads config_ while it is constructed, so getConfigData() has to have run. An exception from
    // it, such as for an unknown table key, passes out of the window's constructor.
    tree_ = new EphemerideTree(config_, box);
    // At least five lines of the tree in view; the first size
    // of the window (its size hint, as the screen allows) shows more.
    tree_->setMinimumSize(320, 5 * tree_->fontMetrics().height());
    QFont normal = tree_->font();
    normal.setBold(false);
    tree_->setFont(normal);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(tree_);
    return box;
}

// Without stored settings the window starts with the vertical layout, the default place, UTC and a
// step of one day. The values go through the same slots as later changes from the menu.
void Interface::readSettings() {
    QSettings settings;
    horizontalLayout_ = settings.value("Interface/HorizontalLayout", false).toBool();
    setCoordinate(settings.value("Ephemerides/Place", "Valmont, Observatory").toString());
    setEpochPreferences(settings.value("Ephemerides/TimeScale", "UTC").toString(),
                        settings.value("Ephemerides/StepValue", 1).toString(),
                        settings.value("Ephemerides/StepUnit", "day").toString());
}

void Interface::setCoordinate(const QString& name) {
    const std::optional<LocationPlace> place = readLocation(TavoDataPath::resolveLocationPath(), name);
    // An unknown place changes nothing: the fields keep the coordinates they had.
    if (!place)
        return;
    setSexagesimal(place->longitude, lonDeg_, lonMin_, lonSec_, lonSide_);
    setSexagesimal(place->latitude, latDeg_, latMin_, latSec_, latSide_);
    // The stored text uses a decimal point, the field the user's separator: "12.5" becomes "12,5"
    // in a locale with a decimal comma. The replacement works on a copy, so the place that was
    // read stays as it is.
    altitude_->setText(QString(place->altitudeText).replace('.', QLocale().decimalPoint()));
}

// Any time scale other than exactly "UTC" selects TT.
void Interface::setEpochPreferences(const QString& timeScale, const QString& stepValue,
                                    const QString& stepUnit) {
    (timeScale == "UTC" ? utc_ : tt_)->setChecked(true);
    // setText bypasses the field's validator, so a stored value is judged only when
    // isEpochDefined() parses it.
    stepValue_->setText(stepValue);
    // An unknown unit gives index -1, which empties the selection; isEpochDefined() then asks for
    // a unit.
    stepUnit_->setCurrentIndex(
        stepUnit_->findData(stepUnit, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void Interface::selectStartDate() {
    startPicker_->exec();
}
void Interface::selectStopDate() {
    stopPicker_->exec();
}

// Button text and member change together so that the shown date is the one computed with. The
// order of the two dates is not checked here, so they can be changed one after the other in either
// order.
void Interface::setStartDate(const GregorianCalendarDateTT& date) {
    startButton_->setText(getFormatedDate(date));
    startDate_ = date;
}

void Interface::setStopDate(const GregorianCalendarDateTT& date) {
    stopButton_->setText(getFormatedDate(date));
    stopDate_ = date;
}

QString Interface::getFormatedDate(const GregorianCalendarDate<TT>& date) const {
    return QString::fromStdString(formatButtonDate(date));
}

// Collects a message for each failed check instead of stopping at the first, so that the user can
// correct them together. The list is emptied first, so it describes the latest call only.
bool Interface::isEpochDefined() {
    epochMessages_.clear();
    // Equal dates are refused too.
    if (stopDate_ <= startDate_)
        epochMessages_ << tr("Please make sure that the stop date is after the start date.");
    // Text that is no number gets the same message as zero or a negative step. A step such as
    // 0.0000004 is positive but reads 0.000000 with six decimals, so it is refused separately.
    const std::optional<double> step = parseUserNumber(stepValue_->text());
    if (!step || *step <= 0)
        epochMessages_ << tr("Please make sure that the time step is strictly positive.");
    else if (formatSixDecimals(*step) == "0.000000")
        epochMessages_ << tr("Please make sure that the time step is at least 0.000001.");
    if (stepUnit_->currentIndex() < 0)
        epochMessages_ << tr("Please choose the unit of the time step.");
    // Only readability is tested; no range is imposed on the altitude.
    if (!parseUserNumber(altitude_->text()))
        epochMessages_ << tr("Please make sure that the altitude is a number of metres.");
    return epochMessages_.isEmpty();
}

double Interface::getLongitude() const {
    return degreesOf(lonDeg_, lonMin_, lonSec_, lonSide_, "W");
}
double Interface::getLatitude() const {
    return degreesOf(latDeg_, latMin_, latSec_, latSide_, "S");
}

// Metres in the field become kilometres: 1500 gives 1.5. Unreadable text counts as 0, which
// isEpochDefined() reports beforehand.
double Interface::getAltitude() const {
    return parseUserNumber(altitude_->text()).value_or(0.0) / 1000.0;
}

// Unreadable text gives a step of 0 and a missing unit an empty string; isEpochDefined() rejects
// both, so it has to pass first.
std::pair<double, std::string> Interface::getStep() const {
    return {parseUserNumber(stepValue_->text()).value_or(0.0),
            stepUnit_->currentData().toString().toStdString()};
}

// Three degree digits because longitude runs to 180; latitude stops at 90 and takes two.
QString Interface::getLongitudeText() const {
    return sexagesimalText(lonDeg_, lonMin_, lonSec_, lonSide_, 3);
}
QString Interface::getLatitudeText() const {
    return sexagesimalText(latDeg_, latMin_, latSec_, latSide_, 2);
}
// Shows the text as typed, with the user's decimal separator and in metres, unlike getAltitude().
QString Interface::getAltitudeText() const {
    return QString("%1 m").arg(altitude_->text());
}

// Any count other than zero shows the same warning icon; the number itself is not displayed.
void Interface::updateStatusBar(int count) {
    if (count == 0) {
        clearStatusBar();
        return;
    }
    logIndicator_->setPixmap(QIcon(":/intf/important.svg").pixmap(12, 12));
}

void Interface::clearStatusBar() {
    logIndicator_->clear();
}

// Blocks until the user closes the box, which is why it can live on the stack.
void Interface::showNotice(const QString& text, const QString& informative) {
    QMessageBox box(this);
    prepareTavoMessageBox(box);
    box.setText(text);
    box.setInformativeText(informative);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// Both format choices are read from the menu at each call and not stored here, so a change there
// counts from the next call on.
bool Interface::isFormatDateIso() const {
    return menu_->isFormatDateChecked();
}
bool Interface::isFormatSexagesimal() const {
    return menu_->isFormatResultChecked();
}
