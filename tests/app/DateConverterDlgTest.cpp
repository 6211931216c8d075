// The date converter and date picker: paging across February, the rounding
// of the Julian-day field to the second with its carry, comma decimals, the
// six-decimal round trip, the years refused with a message and the picker's OK. Expected Julian days:
// ref/date_converter_jd.py (ERFA's eraCal2jd), compared as the six-decimal texts the dialog prints.
#include "DateConverterDlg.h"
#include "ModalAnswer.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using orvel::TT;

GregorianCalendarDateTT date(int y, int mo, int d, int h, int mi, double s) {
    return GregorianCalendarDateTT(y, mo, d, h, mi, s, TT());
}

void expectFields(DateConverterDlg& dlg, int y, int mo, int d, int h, int mi, int s) {
    EXPECT_EQ(dlg.calendar()->selectedDate(), QDate(y, mo, d));
    EXPECT_EQ(dlg.hourBox()->value(), h);
    EXPECT_EQ(dlg.minuteBox()->value(), mi);
    EXPECT_EQ(dlg.secondBox()->value(), s);
}

TEST(DateConverter, PagingFromJanuary31KeepsTheLastDayOfFebruary) {
    struct Case {
        int year;
        int lastDay;
        const char* jd;
    };
    for (const Case& c : {Case{2024, 29, "2460369.500000"}, Case{2023, 28, "2460003.500000"}}) {
        DateConverterDlg dlg;
        dlg.set(date(c.year, 1, 31, 0, 0, 0.0));
        dlg.calendar()->setCurrentPage(c.year, 2);
        expectFields(dlg, c.year, 2, c.lastDay, 0, 0, 0);
        EXPECT_EQ(dlg.julianDayField()->text().toStdString(), c.jd);
    }
}

TEST(DateConverter, EditingAFieldConvertsAtOnce) {
    DateConverterDlg dlg;
    dlg.set(date(2000, 1, 1, 0, 0, 0.0));
    dlg.calendar()->setSelectedDate(QDate(2000, 1, 1));
    dlg.hourBox()->setValue(12);
    EXPECT_EQ(dlg.julianDayField()->text().toStdString(), "2451545.000000");
    dlg.minuteBox()->setValue(1);
    EXPECT_EQ(dlg.julianDayField()->text().toStdString(), "2451545.000694");
    dlg.calendar()->setSelectedDate(QDate(2024, 2, 29));
    dlg.hourBox()->setValue(0);
    dlg.minuteBox()->setValue(0);
    EXPECT_EQ(dlg.julianDayField()->text().toStdString(), "2460369.500000");
}

TEST(DateConverter, JulianDayTextReadsToTheRoundedSecond) {
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s;
        const char* rewritten;
    };
    const Case cases[] = {
        {"2451545.0", 2000, 1, 1, 12, 0, 0, "2451545.000000"},
        {"2451545,0", 2000, 1, 1, 12, 0, 0, "2451545.000000"},
        // 12:00:59.6: the 0.4 s left to the minute carry into 12:01:00.
        {"2451545.000689815", 2000, 1, 1, 12, 1, 0, "2451545.000694"},
        {"2451545,000689815", 2000, 1, 1, 12, 1, 0, "2451545.000694"},
        // The first and last seconds of the years are within them.
        {"2415020.5", 1900, 1, 1, 0, 0, 0, "2415020.500000"},
        {"2817152.499988", 3000, 12, 31, 23, 59, 59, "2817152.499988"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateConverterDlg dlg;
        dlg.julianDayField()->setText(c.text);
        dlg.convertToDate();
        expectFields(dlg, c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(dlg.julianDayField()->text().toStdString(), c.rewritten);
    }
}

TEST(DateConverter, TextThatIsNotANumberChangesNothing) {
    DateConverterDlg dlg;
    dlg.set(date(2000, 1, 1, 12, 0, 0.0));
    dlg.julianDayField()->setText("2451545.5x");
    auto message = answerMessageBox(QMessageBox::Ok);
    dlg.convertToDate();
    ASSERT_TRUE(message->answered);
    EXPECT_EQ(message->text, "<b>The Julian day '2451545.5x' is not a number</b>");
    expectFields(dlg, 2000, 1, 1, 12, 0, 0);
}

// A day outside the years used to be brought silently to the first or the
// last second of them; it is refused with a message and nothing changes.
TEST(DateConverter, JulianDayOutsideTheYearsIsRefusedWithAMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1.5", "<b>The Julian day 1.5 is outside the years 1900 to 3000</b>"},
        {"0", "<b>The Julian day 0 is outside the years 1900 to 3000</b>"},
        // Half a second before 1900: the rounding would give 1899.
        {"2415020.499993", "<b>The Julian day 2415020.499993 is outside the years 1900 to 3000</b>"},
        {"3000000,5", "<b>The Julian day 3000000,5 is outside the years 1900 to 3000</b>"},
        // Far beyond the calendar conversion's own limits.
        {"1e300", "<b>The Julian day 1e300 is outside the years 1900 to 3000</b>"},
        {"", "<b>The Julian day '' is not a number</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateConverterDlg dlg;
        dlg.set(date(2000, 1, 1, 12, 0, 0.0));
        dlg.julianDayField()->setText(c.text);
        auto message = answerMessageBox(QMessageBox::Ok);
        dlg.convertToDate();
        ASSERT_TRUE(message->answered);
        EXPECT_EQ(message->text.toStdString(), c.message);
        expectFields(dlg, 2000, 1, 1, 12, 0, 0);
        EXPECT_EQ(dlg.julianDayField()->text().toStdString(), c.text);
    }
}

// Typed key by key as a user does: in French the field used to drop the
// point, so that 2461406.5 became 24614065 (then clamped to the last year).
// Both separators read alike in both languages (ref/date_converter_jd.py).
TEST(DateConverter, JulianDayTypedWithAPointOrACommaInBothLanguages) {
    struct Case {
        const char* typed;
        int y, mo, d, h;
    };
    const Case cases[] = {{"2461406.5", 2027, 1, 1, 0},
                          {"2461406,5", 2027, 1, 1, 0},
                          {"2461406.25", 2026, 12, 31, 18},
                          {"2461406,25", 2026, 12, 31, 18}};
    const QLocale saved;
    for (const QLocale::Language language : {QLocale::English, QLocale::French}) {
        QLocale::setDefault(QLocale(language));
        for (const bool picker : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(QLocale().name().toStdString() + (picker ? " picker " : " converter ") +
                             c.typed);
                std::unique_ptr<DateConverterDlg> dlg =
                    picker ? std::make_unique<DateConverterDlg>("Start date", 1963, 2027)
                           : std::make_unique<DateConverterDlg>();
                dlg->julianDayField()->clear();
                QTest::keyClicks(dlg->julianDayField(), c.typed);
                EXPECT_EQ(dlg->julianDayField()->text().toStdString(), c.typed);
                dlg->convertToDate();
                expectFields(*dlg, c.y, c.mo, c.d, c.h, 0, 0);
            }
        }
        // A minus sign is refused as it is typed.
        DateConverterDlg dlg;
        dlg.julianDayField()->clear();
        QTest::keyClicks(dlg.julianDayField(), "-2");
        EXPECT_EQ(dlg.julianDayField()->text().toStdString(), "2");
    }
    QLocale::setDefault(saved);
}

TEST(DateConverter, SixDecimalsGiveBackTheSameSecond) {
    const GregorianCalendarDateTT dates[] = {
        date(2000, 1, 1, 0, 0, 0.0),     date(2024, 2, 29, 23, 59, 59.0), date(1999, 12, 31, 23, 59, 59.0),
        date(2026, 7, 14, 13, 27, 41.0), date(1900, 1, 1, 0, 0, 1.0),     date(3000, 12, 31, 23, 59, 58.0)};
    for (const GregorianCalendarDateTT& d : dates) {
        DateConverterDlg dlg;
        dlg.set(d);
        const QString text = dlg.julianDayField()->text();
        dlg.julianDayField()->setText(text);
        const std::optional<GregorianCalendarDateTT> back = dlg.getGdFromJDTextBox();
        ASSERT_TRUE(back.has_value());
        const auto r = back->data();
        const auto w = d.data();
        EXPECT_EQ(std::make_tuple(r.year, r.month, r.day, r.hour, r.minute, r.second),
                  std::make_tuple(w.year, w.month, w.day, w.hour, w.minute, w.second))
            << text.toStdString();
        EXPECT_EQ(dlg.julianDayField()->text(), text);
    }
}

TEST(DatePicker, ZeroHourNowAndOk) {
    DateConverterDlg picker("Start date", 1963, 2027);
    picker.set(date(2026, 3, 29, 17, 45, 12.0));
    picker.findChild<QPushButton*>("zeroHour")->click();
    expectFields(picker, 2026, 3, 29, 0, 0, 0);
    EXPECT_TRUE(picker.julianDayField()->text().endsWith(".500000"));

    QSignalSpy set(&picker, &DateConverterDlg::dateSet);
    picker.julianDayField()->setText("2451545.000689815");
    picker.show();
    picker.setDate();
    ASSERT_EQ(set.size(), 1);
    const auto r = set.at(0).at(0).value<GregorianCalendarDateTT>().data();
    EXPECT_EQ(std::make_tuple(r.year, r.month, r.day, r.hour, r.minute, r.second),
              std::make_tuple(2000, 1, 1, 12, 1, 0.0));
    EXPECT_FALSE(picker.isVisible());

    // A date outside the picker's years is refused: no date is set and the
    // picker stays open; its first and last seconds are taken.
    picker.show();
    picker.julianDayField()->setText("2500000.5");
    auto message = answerMessageBox(QMessageBox::Ok);
    picker.setDate();
    ASSERT_TRUE(message->answered);
    EXPECT_EQ(message->text.toStdString(),
              "<b>The Julian day 2500000.5 is outside the years 1963 to 2027</b>");
    EXPECT_EQ(set.size(), 1);
    EXPECT_TRUE(picker.isVisible());
    for (const char* edge : {"2438030.5", "2461771.499988"}) {
        picker.julianDayField()->setText(edge);
        picker.setDate();
        EXPECT_FALSE(picker.isVisible()) << edge;
        picker.show();
    }
    ASSERT_EQ(set.size(), 3);
    EXPECT_EQ(set.at(1).at(0).value<GregorianCalendarDateTT>().data().year, 1963);
    EXPECT_EQ(set.at(2).at(0).value<GregorianCalendarDateTT>().data().year, 2027);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    picker.findChild<QPushButton*>("now")->click();
    const QDateTime shown(
        picker.calendar()->selectedDate(),
        QTime(picker.hourBox()->value(), picker.minuteBox()->value(), picker.secondBox()->value()), Qt::UTC);
    EXPECT_LE(std::abs(before.secsTo(shown)), 2);
}

} // namespace
