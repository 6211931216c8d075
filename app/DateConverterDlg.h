// The date converter: one instant of TT shown as a Gregorian calendar date
// with hours, minutes and whole seconds and as a Julian day with six
// decimals, converted either way. Stand-alone (years 1900 to 3000, Close) or
// as the main window's date picker (the caller's years, OK emits dateSet).
//
// The fields hold TT (or, in the picker, the epoch's UTC) date-time values as
// written: no time zone and no daylight-saving rule ever applies to them.
#pragma once

#include "GregorianCalendarDateTT.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <optional>

class QCalendarWidget;
class QGroupBox;
class QLineEdit;
class QSpinBox;

class DateConverterDlg : public QDialog {
    Q_OBJECT
public:
    // The stand-alone converter, at the current UTC date and time.
    explicit DateConverterDlg(QWidget* parent = nullptr);
    // The date picker; the caller presets it with set().
    DateConverterDlg(const QString& title, int firstYear, int lastYear, QWidget* parent = nullptr);

    // Shows `date` (its second truncated to whole seconds) without
    // converting in between.
    void set(const GregorianCalendarDateTT& date);

    QCalendarWidget* calendar() const { return calendar_; }
    QSpinBox* hourBox() const { return hour_; }
    QSpinBox* minuteBox() const { return minute_; }
    QSpinBox* secondBox() const { return second_; }
    QLineEdit* julianDayField() const { return jd_; }

    // The instant of the Julian-day field rounded to the second and kept
    // within the years; the field is rewritten with it. Empty text reads as
    // 0 (the first year's January 1); text that is not a number gives a
    // message and nothing.
    std::optional<GregorianCalendarDateTT> getGdFromJDTextBox();
    // Writes the Julian day of `date` with six decimals.
    void setGdToJDTextBox(const GregorianCalendarDateTT& date);

Q_SIGNALS:
    void dateSet(const GregorianCalendarDateTT& date);

public Q_SLOTS:
    void convertToDate();
    void convertToJD();
    void convertToJD(int year, int month);
    void setToZeroHour();
    void setToNow();
    void setDate();

private:
    void build(bool picker);
    QGroupBox* createDateGroupBox(int firstYear, int lastYear);
    QGroupBox* createJulianDayGroupBox();
    // Fills the calendar, the three boxes and the Julian-day field.
    void set(const QDateTime& dateTime);

    int firstYear_;
    int lastYear_;
    bool conversion_ = false;
    QCalendarWidget* calendar_ = nullptr;
    QSpinBox* hour_ = nullptr;
    QSpinBox* minute_ = nullptr;
    QSpinBox* second_ = nullptr;
    QLineEdit* jd_ = nullptr;
};
