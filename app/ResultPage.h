// One page of the results window: the table's details ("Body", "Coordinate",
// "Info", "Time scale" and, for tables that depend on the place, "Location")
// above a read-only grid whose column titles carry unit labels. The cells live
// in the page's ResultTableModel. The grid keeps room for its rows, up to ten:
// details longer than the rest of the page, or, beside a longer table, than a
// third of the screen's height, scroll (a small screen, or a scale factor of 2).
#pragma once

#include "Results.h"
#include "TableContent.h"

#include <QString>
#include <QWidget>
#include <map>
#include <string>

class DetailsArea;
class QEvent;
class QGroupBox;
class ResultGrid;
class ResultTableModel;

class ResultPage : public QWidget {
    Q_OBJECT
public:
    explicit ResultPage(QWidget* parent = nullptr);

    // setDetails, setHeaders, setValues. Throws std::runtime_error when the
    // library's column count is not the header's plus the date, and
    // std::out_of_range for an unknown unit name or a missing cell.
    void set(const Results& results, const QString& longitude, const QString& latitude,
             const QString& altitude);
    void setDetails(const Results& results, const QString& longitude, const QString& latitude,
                    const QString& altitude);
    void setHeaders(const Results& results);
    void setValues(const Results& results);

    // "<label>: <value><br>" for every detail.
    QString getTabToolTip() const;
    // TXT: the details, an empty line, the table; CSV: the table only.
    QString getContent(TableContent::FormatType format) const;

    const DetailList& details() const { return details_; }
    ResultGrid* grid() const { return grid_; }
    const ResultTableModel* model() const { return model_; }

    // The label appended to a column title for a library unit name ("(km)",
    // "(°)", empty for dates and plain numbers). Unknown name: std::out_of_range
    // "<name> unknown by the application".
    static QString unitHeaderLabel(const std::string& unitName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks for the details the height of their wrapped lines at the current
    // width, beside a table of more than ten rows at most a third of the
    // screen's height; lets them go down to one line where the page has no
    // more room beside the grid's rows, ten at most.
    void fitDetailsHeight();

    DetailList details_;
    QGroupBox* detailsBox_;
    DetailsArea* detailsArea_;
    ResultTableModel* model_;
    ResultGrid* grid_;
};
