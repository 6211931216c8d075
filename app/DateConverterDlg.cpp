/*
 * Keeps a calendar, three time boxes and a Julian-day field on one instant. Both constructors go
 * through build, which creates and connects the widgets, and the private set(const QDateTime&)
 * writes an instant to all of them. A change of the calendar or the boxes reaches that method
 * through convertToJD, while the Julian-day text is read on demand by getGdFromJDTextBox, which
 * checks it against the years. The flag conversion_ and signal blockers keep the fields from
 * converting one another halfway through an update. In the picker, OK hands the result over
 * through dateSet.
 */
#include "DateConverterDlg.h"

#include "FitToScreen.h"
#include "TavoMessage.h"
#include "UserNumber.h"
#include "UserNumberValidator.h"

#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/RoundCalendarDate.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

using orvel::GregorianCalendarDate;
using orvel::JulianDay;
using orvel::TT;

namespace {

// Days are counted from noon: 2000 January 1, 12:00 gives 2451545.0. Near that value a double
// still resolves about 40 microseconds, far below the whole seconds shown in the window.
double julianDayOf(const GregorianCalendarDateTT& date) {
    JulianDay<TT> jd;
    orvel::convertGregorianCalendarDateToJulianDay(date, jd);
    return static_cast<double>(jd);
}

QSpinBox* makeSpin(int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setSingleStep(1);
    box->setValue(0);
    return box;
}

} // namespace

DateConverterDlg::DateConverterDlg(QWidget* parent) : QDialog(parent), firstYear_(1900), lastYear_(3000) {
    // conversion_ still has its default, false, so a signal raised while the window is being set
    // up converts nothing until the last line turns it on.
    build(false);
    setWindowTitle(tr("Date Converter"));
    set(QDateTime::currentDateTimeUtc());
    // Added to the dialog's own flags: the hints alone drop the window type,
    // and a dialog with a parent would become a child widget inside it.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    conversion_ = true;
}

DateConverterDlg::DateConverterDlg(const QString& title, int firstYear, int lastYear, QWidget* parent)
    : QDialog(parent), firstYear_(firstYear), lastYear_(lastYear), conversion_(true) {
    // Relies on firstYear_ and lastYear_ being initialised already, since they bound the calendar.
    // No instant is written here: the Julian-day field has no text until set() or an edit gives it
    // one.
    build(true);
    setWindowTitle(title);
}

void DateConverterDlg::build(bool picker) {
    // The two groups come first because they create calendar_, the time boxes and jd_, which the
    // connections further down use.
    QGroupBox* dateGroup = createDateGroupBox(firstYear_, lastYear_);
    QGroupBox* jdGroup = createJulianDayGroupBox();

    auto* middle = new QDialogButtonBox(Qt::Vertical, this);
    middle->setCenterButtons(true);
    auto* toDate = new QPushButton(QIcon(":/intf/previous.svg"), QString(), middle);
    auto* toJD = new QPushButton(QIcon(":/intf/next.svg"), QString(), middle);
    toDate->setObjectName("toDate");
    toJD->setObjectName("toJD");
    // The two arrows carry no text: their tool tips say which way they convert.
    toDate->setToolTip(tr("Julian day to date and time"));
    toJD->setToolTip(tr("Date and time to Julian day"));
    middle->addButton(toDate, QDialogButtonBox::ActionRole);
    middle->addButton(toJD, QDialogButtonBox::ActionRole);
    connect(toDate, &QPushButton::clicked, this, &DateConverterDlg::convertToDate);
    connect(toJD, &QPushButton::clicked, this, qOverload<>(&DateConverterDlg::convertToJD));

    QDialogButtonBox* closing = nullptr;
    if (picker) {
        auto* zero = new QPushButton("00:00:00", middle);
        auto* now = new QPushButton(tr("Now"), middle);
        zero->setObjectName("zeroHour");
        now->setObjectName("now");
        middle->addButton(zero, QDialogButtonBox::ActionRole);
        middle->addButton(now, QDialogButtonBox::ActionRole);
        connect(zero, &QPushButton::clicked, this, &DateConverterDlg::setToZeroHour);
        connect(now, &QPushButton::clicked, this, &DateConverterDlg::setToNow);
        closing = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // OK leads to setDate and not to accept, so the window stays open when the Julian day is
        // refused.
        connect(closing, &QDialogButtonBox::accepted, this, &DateConverterDlg::setDate);
    } else {
        closing = new QDialogButtonBox(QDialogButtonBox::Close, this);
    }
    // Cancel and Close both have the reject role, so this one connection serves either kind of
    // window; closing this way emits no dateSet.
    connect(closing, &QDialogButtonBox::rejected, this, &QWidget::close);

    connect(calendar_, &QCalendarWidget::selectionChanged, this, qOverload<>(&DateConverterDlg::convertToJD));
    // Turning the page does not select a day by itself. This connection moves the selection into
    // the month shown, so the Julian day follows it.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this,
            qOverload<int, int>(&DateConverterDlg::convertToJD));
    for (QSpinBox* box : {hour_, minute_, second_})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this,
                qOverload<>(&DateConverterDlg::convertToJD));

    auto* grid = new QGridLayout(this);
    grid->addWidget(dateGroup, 0, 0);
    grid->addWidget(middle, 0, 1);
    grid->addWidget(jdGroup, 0, 2);
    grid->addWidget(closing, 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    setWindowIcon(QIcon(":/logo/tavo.png"));
    fitToScreen(this);
}

QGroupBox* DateConverterDlg::createDateGroupBox(int firstYear, int lastYear) {
    auto* group = new QGroupBox(tr("Date and Time"), this);
    calendar_ = new QCalendarWidget(group);
    calendar_->setMinimumDate(QDate(firstYear, 1, 1));
    calendar_->setMaximumDate(QDate(lastYear, 12, 31));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    hour_ = makeSpin(23, group);
    minute_ = makeSpin(59, group);
    second_ = makeSpin(59, group);
    auto* time = new QHBoxLayout;
    time->addWidget(hour_);
    time->addWidget(new QLabel(tr("H"), group));
    time->addWidget(minute_);
    time->addWidget(new QLabel(tr("M"), group));
    time->addWidget(second_);
    time->addWidget(new QLabel(tr("S"), group));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(calendar_);
    layout->addLayout(time);
    return group;
}

QGroupBox* DateConverterDlg::createJulianDayGroupBox() {
    auto* group = new QGroupBox(tr("Julian Day"), this);
    jd_ = new QLineEdit(group);
    jd_->setObjectName("julianDay");
    // The range of the years is checked when the day is read, with a message.
    jd_->setValidator(new UserNumberValidator(false, jd_));
    // Room for a whole seven-digit day and its six decimals.
    jd_->setMinimumWidth(jd_->fontMetrics().horizontalAdvance("00000000.0000000") + 12);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(jd_);
    layout->addStretch();
    return group;
}

void DateConverterDlg::setGdToJDTextBox(const GregorianCalendarDateTT& date) {
    // %f writes six decimals, a step of 0.0864 seconds, which is fine enough for the same whole
    // second to come back after rounding. For 2000 January 1, 12:00 the text is "2451545.000000",
    // with a comma in a locale that uses one.
    QString text = QString::asprintf("%f", julianDayOf(date));
    text.replace('.', QLocale().decimalPoint());
    jd_->setText(text);
}

std::optional<GregorianCalendarDateTT> DateConverterDlg::getGdFromJDTextBox() {
    const std::optional<double> value = parseUserNumber(jd_->text());
    if (!value) {
        showTavoNotice(this, tr("<b>The Julian day '%1' is not a number</b>").arg(jd_->text()));
        return std::nullopt;
    }
    // Half a second either side: what rounds to the first or the last second
    // of the years. Nothing outside is converted, so a far date cannot reach
    // the calendar conversion's own limits.
    const double halfSecond_days = 0.5 / 86400.0;
    const double first = julianDayOf(GregorianCalendarDateTT(firstYear_, 1, 1, 0, 0, 0.0, TT()));
    const double last = julianDayOf(GregorianCalendarDateTT(lastYear_, 12, 31, 23, 59, 59.0, TT()));
    GregorianCalendarDateTT date;
    // The upper bound is strict because exactly half a second past 23:59:59 would round into the
    // following year. The lower bound is inclusive: half a second before January 1 rounds up into
    // the first year.
    if (*value >= first - halfSecond_days && *value < last + halfSecond_days) {
        orvel::convertJulianDayToGregorianCalendarDate(JulianDay<TT>(0.0, *value), date);
        date = orvel::round(date, 'Y', 's', 0);
    }
    // The undefined date (not converted) has a year past every last year.
    if (date.data().year < firstYear_ || date.data().year > lastYear_) {
        // The field keeps the text as typed, so the user can correct it; it is rewritten only on
        // success.
        showTavoNotice(this, tr("<b>The Julian day %1 is outside the years %2 to %3</b>")
                                 .arg(jd_->text())
                                 .arg(firstYear_)
                                 .arg(lastYear_));
        return std::nullopt;
    }
    setGdToJDTextBox(date);
    return date;
}

void DateConverterDlg::set(const QDateTime& dateTime) {
    {
        // One instant fills every field: no field may convert the others
        // while they still hold the previous instant.
        const QSignalBlocker blockCalendar(calendar_);
        const QSignalBlocker blockHour(hour_);
        const QSignalBlocker blockMinute(minute_);
        const QSignalBlocker blockSecond(second_);
        calendar_->setSelectedDate(dateTime.date());
        // Turning the page would emit currentPageChanged and so start convertToJD(int, int); the
        // blocker on the calendar holds that back.
        calendar_->setCurrentPage(dateTime.date().year(), dateTime.date().month());
        hour_->setValue(dateTime.time().hour());
        minute_->setValue(dateTime.time().minute());
        second_->setValue(dateTime.time().second());
    }
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    // Computed from the argument, not read back from the widgets. Only whole seconds go in, so the
    // milliseconds of the current time are dropped here just as they are in the boxes.
    setGdToJDTextBox(
        GregorianCalendarDateTT(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), TT()));
}

void DateConverterDlg::set(const GregorianCalendarDateTT& date) {
    // While this is false, both convertToJD slots return at once. It is set to true at the end
    // whatever it was before.
    conversion_ = false;
    // The seconds are floored and not rounded: 59.9 shows as 59, while rounding up would give 60,
    // which QTime does not accept.
    const orvel::GregorianCalendarDateRaw r = date.data();
    // UTC: the fields as written, with no local-time gap or repeated hour.
    set(QDateTime(QDate(r.year, r.month, r.day),
                  QTime(r.hour, r.minute, static_cast<int>(std::floor(r.second))), Qt::UTC));
    conversion_ = true;
}

// Goes through set, which writes the same values back to the calendar and the boxes and refreshes
// the Julian day. The blockers in there keep this from calling itself again.
void DateConverterDlg::convertToJD() {
    if (!conversion_)
        return;
    set(QDateTime(calendar_->selectedDate(), QTime(hour_->value(), minute_->value(), second_->value()),
                  Qt::UTC));
}

void DateConverterDlg::convertToJD(int year, int month) {
    if (!conversion_)
        return;
    // Caps the day at the length of the new month: from January 31 to February 2023 it is min(31,
    // 28) = 28. Without the cap the QDate would be invalid.
    const int day =
        std::min(calendar_->selectedDate().day(), GregorianCalendarDateTT::getDaysInMonth(year, month));
    set(QDateTime(QDate(year, month, day), QTime(hour_->value(), minute_->value(), second_->value()),
                  Qt::UTC));
}

void DateConverterDlg::convertToDate() {
    // When the text is refused, the message has been shown already and the calendar and the boxes
    // keep their values.
    if (const std::optional<GregorianCalendarDateTT> date = getGdFromJDTextBox())
        set(*date);
}

void DateConverterDlg::setToZeroHour() {
    {
        // With the boxes silent, the three changes lead to one conversion at the end instead of up
        // to three with mixed times in between.
        const QSignalBlocker blockHour(hour_);
        const QSignalBlocker blockMinute(minute_);
        const QSignalBlocker blockSecond(second_);
        hour_->setValue(0);
        minute_->setValue(0);
        second_->setValue(0);
    }
    convertToJD();
}

void DateConverterDlg::setToNow() {
    set(QDateTime::currentDateTimeUtc());
}

void DateConverterDlg::setDate() {
    // The result comes from the Julian-day field and not from the calendar, so a day typed there
    // counts even if the arrow was not pressed. Without a valid day nothing is emitted and the
    // window stays open.
    if (const std::optional<GregorianCalendarDateTT> date = getGdFromJDTextBox()) {
        Q_EMIT dateSet(*date);
        close();
    }
}
