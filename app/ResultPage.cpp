#include "ResultPage.h"

#include "ResultGrid.h"
#include "ResultTableModel.h"
#include "orvel/format/StringList.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTextStream>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace {

// The rows the grid keeps room for, the details giving way first down to one
// line: a screenful of the table is what the page is for.
constexpr int gridRows = 10;

} // namespace

// The scrolled details. They ask the page's layout for the height of their
// wrapped lines (set by the page), whatever the hint of their widget, which
// knows nothing of the width they get.
class DetailsArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    void setWantedHeight(int height) {
        if (height == wanted_)
            return;
        wanted_ = height;
        updateGeometry();
    }
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), wanted_}; }

private:
    int wanted_ = 0;
};

ResultPage::ResultPage(QWidget* parent)
    : QWidget(parent), detailsBox_(new QGroupBox(tr("Details"), this)),
      detailsArea_(new DetailsArea(detailsBox_)), model_(new ResultTableModel(this)),
      grid_(new ResultGrid(this)) {
    // Inside the box and without a frame, the scrolled details look as the
    // box's own rows; their lines wrap at the box's width.
    detailsArea_->setFrameShape(QFrame::NoFrame);
    detailsArea_->setWidgetResizable(true);
    detailsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailsArea_->viewport()->setAutoFillBackground(false);
    detailsArea_->installEventFilter(this);
    auto* boxLayout = new QVBoxLayout(detailsBox_);
    boxLayout->addWidget(detailsArea_);
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stretched sections share the width equally, which cuts the dates and types of wide tables while
    // narrow columns keep blank space: every column takes its contents' width, the last one the rest,
    // and a table wider than the window scrolls.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSortingEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(detailsBox_, 0);
    layout->addWidget(grid_, 1);
}

QString ResultPage::unitHeaderLabel(const std::string& unitName) {
    static const std::map<std::string, QString> labels = {
        {"GregorianDate", tr("")},
        {"YMDhm", tr("")},
        {"YMDh", tr("")},
        {"YMDhms", tr("")},
        {"Rad", tr("(rad)")},
        {"Deg", tr("(°)")},
        {"Deg180", tr("(°)")},
        {"Deg360", tr("(°)")},
        {"Arcmin", tr("(')")},
        {"Arcsec", tr("(\")")},
        {"DM180", tr("(° ')")},
        {"DM360", tr("(° ')")},
        {"DMS180", tr("(° ' \")")},
        {"DMS360", tr("(° ' \")")},
        {"HMS24", tr("(h m s)")},
        {"HMS", tr("(h m s)")},
        {"HM", tr("(h m)")},
        {"HM24", tr("(h m)")},
        {"Day", tr("(day)")},
        {"Hour", tr("(h)")},
        {"Hour24", tr("(h)")},
        {"Minute", tr("(m)")},
        {"Second", tr("(s)")},
        {"AU", tr("(au)")},
        {"Km", tr("(km)")},
        {"TenMm", tr("(10^4 km)")},
        {"Integer", tr("")},
        {"Scalar", tr("")},
        {"String", tr("")},
        // The other unit names the library's table kinds print, so that
        // every existing table can be shown.
        {"HM12", tr("(h m)")},
        {"HMS12", tr("(h m s)")},
        {"NanoLambert", tr("(nL)")},
        {"MPSAS", tr("(mag/arcsec²)")},
        {"DayOfWeek", tr("")},
        {"DayOfYear", tr("")},
        {"JD", tr("")},
        {"YMD", tr("")},
        {"GregorianCalendarDate", tr("")},
        {"JulianCalendarDate", tr("")},
        {"Iso8601", tr("")},
    };
    const auto found = labels.find(unitName);
    if (found == labels.end())
        throw std::out_of_range(unitName + " unknown by the application");
    return found->second;
}

void ResultPage::set(const Results& results, const QString& longitude, const QString& latitude,
                     const QString& altitude) {
    setDetails(results, longitude, latitude, altitude);
    setHeaders(results);
    setValues(results);
    grid_->resizeColumnsToContents();
    grid_->fitRowHeight();
    // A short table needs room for its own rows only: ten empty rows kept
    // for a table of two cut its details to a line and a half at a scale
    // factor of 2.
    grid_->setMinimumHeight(grid_->heightForRows(std::min(model_->rowCount(), gridRows)));
    fitDetailsHeight();
}

void ResultPage::setDetails(const Results& results, const QString& longitude, const QString& latitude,
                            const QString& altitude) {
    details_.append({tr("Body"), QString::fromStdString(results.body)});
    details_.append({tr("Coordinate"), QString::fromStdString(results.displayedText)});
    details_.append({tr("Info"), QString::fromStdString(results.info)});
    details_.append({tr("Time scale"), QString::fromStdString(results.timeScale)});
    if (results.withLocation)
        details_.append({tr("Location"), QString("%1 %2 %3").arg(longitude, latitude, altitude)});

    auto* content = new QWidget;
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < details_.size(); ++row) {
        auto* label = new QLabel(details_[row].first + ":", content);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* value = new QLabel(details_[row].second, content);
        value->setWordWrap(true);
        layout->addWidget(label, row, 0);
        layout->addWidget(value, row, 1);
    }
    layout->setColumnStretch(1, 1);
    detailsArea_->setWidget(content);
    // The scroll area fills its widget's background, which would stand out
    // from the box's.
    content->setAutoFillBackground(false);
    fitDetailsHeight();
}

bool ResultPage::eventFilter(QObject* watched, QEvent* event) {
    // The details' own width, not the page's: a page in a hidden tab gets
    // its children's new sizes only when it is shown.
    if (watched == detailsArea_ && event->type() == QEvent::Resize)
        fitDetailsHeight();
    return QWidget::eventFilter(watched, event);
}

void ResultPage::fitDetailsHeight() {
    const QWidget* content = detailsArea_->widget();
    if (!content)
        return;
    // Until the layout gave the details a width, their natural size stands
    // for it, as the box's hint did. The scroll area never makes its widget
    // lower than the widget's minimum.
    const int wrapped = detailsArea_->testAttribute(Qt::WA_Resized) && content->hasHeightForWidth()
                            ? content->heightForWidth(detailsArea_->width())
                            : content->sizeHint().height();
    const int needed = std::max(wrapped, content->minimumSizeHint().height());
    // A table longer than the grid's ten rows makes good use of any height:
    // its details take at most a third of the screen. A shorter one leaves
    // the details all the page beside its rows.
    const QScreen* screen = window()->screen() ? window()->screen() : QGuiApplication::primaryScreen();
    const bool capped = screen && model_->rowCount() > gridRows;
    const int wanted = capped ? std::min(needed, screen->availableGeometry().height() / 3) : needed;
    // The details give way first: the grid, as high as its rows up to ten and
    // the only one to stretch, leaves them between one line and their wanted
    // height.
    detailsArea_->setMinimumHeight(std::min(needed, content->fontMetrics().lineSpacing()));
    detailsArea_->setMaximumHeight(wanted);
    detailsArea_->setWantedHeight(wanted);
    // The scroll bar is decided here, from the whole width: left to the
    // scroll area, a bar once shown narrows the lines and keeps itself. The
    // height is the one laid out once there is one, else the wanted one.
    const int shown = detailsArea_->testAttribute(Qt::WA_Resized) ? detailsArea_->height() : wanted;
    detailsArea_->setVerticalScrollBarPolicy(needed > std::min(shown, wanted) ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
}

void ResultPage::setHeaders(const Results& results) {
    if (results.names.size() != results.header.size() + 1)
        throw std::runtime_error(
            "\nFor the table '" + results.displayedText +
            "', the number of header's item in the Json is invalid.\nCurrent Json header "
            "value (without the date) :\n " +
            orvel::buildStringFromVectorString(results.header) + "\nValue return by the library:\n" +
            orvel::buildStringFromVectorString(results.names));
    QStringList labels{tr("Date")};
    for (std::size_t i = 1; i <= results.header.size(); ++i)
        labels << QString::fromStdString(results.header[i - 1]) + " " + unitHeaderLabel(results.units.at(i));
    model_->setHeaders(labels);
}

void ResultPage::setValues(const Results& results) {
    model_->setRows(results.names, results.rows);
}

QString ResultPage::getTabToolTip() const {
    QString tip;
    for (const auto& [label, value] : details_)
        tip += label + ": " + value + "<br>";
    return tip;
}

QString ResultPage::getContent(TableContent::FormatType format) const {
    QString content;
    QTextStream out(&content);
    TableContent::writePage(out, format, details_, *model_);
    out.flush();
    return content;
}
