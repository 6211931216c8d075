/*
 * Lets the user edit a list of observing places and write it back to the locations file. The
 * places are held twice, in locations_ and as table rows, and the two are matched by name because
 * sorting the table changes its row numbers. A clicked row fills the fields; adding reads the
 * fields back, checks them, and appends or replaces a place. Adding and removing both set
 * modified_, which closeEvent consults before the dialog may go. Saving writes the whole list,
 * clears that flag and emits contentChanged.
 */
#include "LocationManagerDlg.h"
#include "SaveDialog.h"

#include "FitToScreen.h"
#include "TavoDataPath.h"
#include "TavoMessage.h"
#include "UserNumber.h"
#include "UserNumberValidator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QSpinBox* makeSpin(int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setSingleStep(1);
    box->setValue(0);
    return box;
}

QGroupBox* flatGroup(const QString& title, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setFlat(true);
    return group;
}

void boldTitle(QGroupBox* group) {
    QFont font = group->font();
    font.setBold(true);
    group->setFont(font);
}

// A scroll bar whose handle is darker than its groove. The Fusion style draws
// the handle lighter than the groove: a handle that fills most of the groove
// (a table a little wider than its window) left a dark strip of groove at
// the other end, which users took for the handle, at the right with the
// first column shown and moving left as the table scrolled right.
class HandleScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        QStyleOptionSlider option;
        initStyleOption(&option);
        // With equal ends there is nothing to scroll, and the base class's painting stands alone.
        if (option.minimum == option.maximum)
            return;
        const QRect handle =
            style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        // The handle darkens while it is dragged or when the pointer is over it; the pointer's
        // screen position has to be mapped to the bar's own coordinates before the comparison.
        const bool active =
            isSliderDown() || (underMouse() && handle.contains(mapFromGlobal(QCursor::pos())));
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(palette().color(active ? QPalette::Dark : QPalette::Mid));
        // An outlined rectangle is painted one pixel wider and higher than its size, so one pixel
        // is taken off each to stay within the handle.
        painter.drawRect(handle.adjusted(0, 0, -1, -1));
    }
};

void selectData(QComboBox* box, const QString& data) {
    // The search goes by the stored letter, since the visible text is translated. An unknown
    // letter gives index -1, which leaves the box without a choice; placeFromFields then finds an
    // empty side and asks for one.
    box->setCurrentIndex(box->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

LocationManagerDlg::LocationManagerDlg(QWidget* parent) : QDialog(parent) {
    auto* listGroup = new QGroupBox(tr("Locations"), this);
    boldTitle(listGroup);
    table_ = new QTableWidget(0, 4, listGroup);
    table_->setObjectName("locationsTable");
    table_->setHorizontalHeaderLabels({tr("Name"), tr("Longitude"), tr("Latitude"), tr("Altitude")});
    table_->setAlternatingRowColors(true);
    // Without tracking, cellEntered would come only while a mouse button is held, and
    // displayToolTip depends on it.
    table_->setMouseTracking(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->setHorizontalScrollBar(new HandleScrollBar(Qt::Horizontal, table_));
    table_->setVerticalScrollBar(new HandleScrollBar(Qt::Vertical, table_));
    // The viewport's resizes reach eventFilter this way, which refits the last column to the new
    // width.
    table_->viewport()->installEventFilter(this);
    sizeColumns();
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(table_);

    auto* setupGroup = new QGroupBox(tr("Location Setup"), this);
    boldTitle(setupGroup);

    auto* nameGroup = flatGroup(tr("Name"), setupGroup);
    name_ = new QLineEdit(nameGroup);
    name_->setObjectName("name");
    (new QHBoxLayout(nameGroup))->addWidget(name_);

    auto* lonGroup = flatGroup(tr("Longitude (° ' \")"), setupGroup);
    lonDeg_ = makeSpin(180, lonGroup);
    lonMin_ = makeSpin(59, lonGroup);
    lonSec_ = makeSpin(59, lonGroup);
    lonDir_ = new QComboBox(lonGroup);
    // The second argument is the untranslated letter that goes into the place and the file; the
    // first is only what the user sees.
    lonDir_->addItem(tr("W"), "W");
    lonDir_->addItem(tr("E"), "E");
    lonDeg_->setObjectName("lonDeg");
    lonMin_->setObjectName("lonMin");
    lonSec_->setObjectName("lonSec");
    lonDir_->setObjectName("lonDir");
    auto* lonLayout = new QHBoxLayout(lonGroup);
    // The casts give the braced list a single element type, which two different widget pointers
    // would not.
    for (QWidget* w : {static_cast<QWidget*>(lonDeg_), static_cast<QWidget*>(lonMin_),
                       static_cast<QWidget*>(lonSec_), static_cast<QWidget*>(lonDir_)})
        lonLayout->addWidget(w);

    auto* latGroup = flatGroup(tr("Latitude (° ' \")"), setupGroup);
    latDeg_ = makeSpin(90, latGroup);
    latMin_ = makeSpin(59, latGroup);
    latSec_ = makeSpin(59, latGroup);
    latDir_ = new QComboBox(latGroup);
    latDir_->addItem(tr("N"), "N");
    latDir_->addItem(tr("S"), "S");
    latDeg_->setObjectName("latDeg");
    latMin_->setObjectName("latMin");
    latSec_->setObjectName("latSec");
    latDir_->setObjectName("latDir");
    auto* latLayout = new QHBoxLayout(latGroup);
    for (QWidget* w : {static_cast<QWidget*>(latDeg_), static_cast<QWidget*>(latMin_),
                       static_cast<QWidget*>(latSec_), static_cast<QWidget*>(latDir_)})
        latLayout->addWidget(w);

    auto* altGroup = flatGroup(tr("Altitude (m)"), setupGroup);
    altitude_ = new QLineEdit("0", altGroup);
    altitude_->setObjectName("altitude");
    altitude_->setValidator(new UserNumberValidator(true, altitude_));
    (new QHBoxLayout(altGroup))->addWidget(altitude_);

    auto* editButtons = new QDialogButtonBox(Qt::Horizontal, setupGroup);
    add_ = new QPushButton(QIcon(":/intf/add.svg"), tr("Add"), editButtons);
    remove_ = new QPushButton(QIcon(":/intf/remove.svg"), tr("Remove"), editButtons);
    add_->setObjectName("add");
    remove_->setObjectName("remove");
    editButtons->addButton(add_, QDialogButtonBox::ActionRole);
    editButtons->addButton(remove_, QDialogButtonBox::ActionRole);
    // Both buttons wait for something to act on: a clicked row enables the two, a change of the
    // name enables Add alone.
    add_->setEnabled(false);
    remove_->setEnabled(false);

    auto* setupLayout = new QVBoxLayout(setupGroup);
    setupLayout->addWidget(nameGroup);
    setupLayout->addWidget(lonGroup);
    setupLayout->addWidget(latGroup);
    setupLayout->addWidget(altGroup);
    setupLayout->addWidget(editButtons);
    setupLayout->addStretch();

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons_->button(QDialogButtonBox::Save)->setEnabled(false);

    connect(table_, &QTableWidget::itemClicked, this, &LocationManagerDlg::setLocationSetupFields);
    connect(table_, &QTableWidget::cellEntered, this, &LocationManagerDlg::displayToolTip);
    connect(name_, &QLineEdit::textChanged, this, &LocationManagerDlg::editNewLocation);
    // addLocation has two overloads, and qOverload<> picks the one without parameters, which reads
    // the fields.
    connect(add_, &QPushButton::clicked, this, qOverload<>(&LocationManagerDlg::addLocation));
    connect(remove_, &QPushButton::clicked, this, &LocationManagerDlg::removeLocation);
    // The box emits accepted for its Save button and rejected for its Close button, so neither
    // needs a connection of its own.
    connect(buttons_, &QDialogButtonBox::accepted, this, &LocationManagerDlg::save);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QWidget::close);

    // The path has to be known before the places are read and before setTitle puts it in the
    // window's title.
    path_ = TavoDataPath::resolveLocationPath();
    loadLocation(path_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(listGroup, 0, 0);
    grid->addWidget(setupGroup, 0, 1);
    grid->addWidget(buttons_, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    setTitle();
    setWindowIcon(QIcon(":/logo/tavo.png"));
    // Added to the dialog's own flags: the hints alone drop the window type,
    // and a dialog with a parent would become a child widget inside it.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // This comes after loadLocation, because the room still missing is worked out from the rows
    // and column contents now in the table.
    fitToScreen(this, sizeHint() + tableRoomMissing());
}

void LocationManagerDlg::sizeColumns() {
    // Stretched columns share the width equally, which cut the long names
    // ("Kitt Peak, National Observatory") and, on a narrow screen, the
    // coordinates while the altitudes kept blank room: every column takes its
    // contents' width, the altitudes the rest, and a table wider than its
    // window scrolls.
    // The last column is widened here rather than by the header's own
    // stretch, which left it 104 px wide once shown, where the altitudes need
    // 63 and the other columns left it 77: the altitudes were pushed out of a
    // window that had room for them, their last digits cut until one
    // scrolled, and the scroll bar's handle filled all but a few pixels of
    // its groove, which read as a handle moving the other way.
    QHeaderView* header = table_->horizontalHeader();
    header->setStretchLastSection(false);
    // This call sets every column, so the exception for the last one has to follow it.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    const int last = table_->columnCount() - 1;
    header->setSectionResizeMode(last, QHeaderView::Fixed);
    // No column wider than its contents for the header's minimum, the
    // widest glyph of its font.
    header->setMinimumSectionSize(1);
    // By pixels: by columns, one step would jump over a whole name.
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A fixed section keeps the width it was given, so the last column has to be resized here
    // whenever the contents may have changed.
    fitLastColumn();
}

int LocationManagerDlg::columnWidth(int column) const {
    // Each column's contents as the header sizes them.
    const auto* view = static_cast<const QAbstractItemView*>(table_);
    // The larger of the widest cell and the header's text wins. The call goes through the base
    // class pointer because QTableView redeclares sizeHintForColumn as protected.
    return std::max(view->sizeHintForColumn(column), table_->horizontalHeader()->sectionSizeHint(column));
}

void LocationManagerDlg::fitLastColumn() {
    const int last = table_->columnCount() - 1;
    int others = 0;
    for (int column = 0; column < last; ++column)
        others += columnWidth(column);
    // The last column gets what the others leave, but no less than its contents. With 300 px used
    // by the others and 63 needed, a viewport of 377 gives it 77; one of 350 would leave 50, so it
    // gets 63 and the table scrolls.
    table_->horizontalHeader()->resizeSection(
        last, std::max(columnWidth(last), table_->viewport()->width() - others));
}

bool LocationManagerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        fitLastColumn();
    // The event is only observed: the base class's answer is passed on, so the viewport still
    // handles its own resize.
    return QDialog::eventFilter(watched, event);
}

// Returns how much wider and higher than its size hint the table would have to be to show its
// contents; the constructor adds this to the dialog's own hint.
QSize LocationManagerDlg::tableRoomMissing() const {
    // The table's own size hint knows nothing of its columns: the whole
    // names and coordinates, and up to 20 rows, where the screen allows.
    // Polished first: the style sheet sets the header's bold font.
    ensurePolished();
    QHeaderView* header = table_->horizontalHeader();
    int columns = 0;
    for (int column = 0; column < table_->columnCount(); ++column)
        columns += columnWidth(column);
    const int frame = 2 * table_->frameWidth();
    // The vertical bar's width is counted whether or not it is shown, so that its appearance does
    // not cover part of the columns.
    const int width = frame + table_->verticalScrollBar()->sizeHint().width() + columns;
    const int rows = std::min(table_->rowCount(), 20);
    // The first row's height stands for all of them, and it is asked for only if there is a row.
    // With 35 places, 20 rows are counted; with none, only the frame and the header.
    const int height = frame + header->sizeHint().height() + rows * (rows > 0 ? table_->rowHeight(0) : 0);
    const QSize hint = table_->sizeHint();
    // A side on which the hint is already large enough counts as 0, so the dialog is never made
    // smaller than its hint.
    return QSize(std::max(0, width - hint.width()), std::max(0, height - hint.height()));
}

void LocationManagerDlg::setTitle() {
    setWindowTitle(path_ + " - " + tr("Location Manager"));
}

void LocationManagerDlg::loadLocation(const QString& path) {
    // If the table sorted itself during the filling, a row could move once its name is set, and
    // its other cells would land in another row.
    table_->setSortingEnabled(false);
    // The places are added to what locations_ and the table already hold; neither is emptied
    // first.
    for (const Location& place : readLocations(path)) {
        locations_.append(place);
        const int row = table_->rowCount();
        table_->insertRow(row);
        addLocation(place, row);
    }
    // From here on a row number no longer tells the place's index in locations_, hence the lookups
    // by name.
    table_->sortItems(0, Qt::AscendingOrder);
    table_->resizeColumnsToContents();
    sizeColumns();
    table_->resizeRowsToContents();
}

// Only the name is compared, with its case, so callers may pass a Location in which nothing else
// is filled. The result is -1 if no place has that name.
int LocationManagerDlg::indexOfLocation(const Location& place) const {
    for (int i = 0; i < locations_.size(); ++i)
        if (locations_[i].name == place.name)
            return i;
    return -1;
}

// Fills the four cells of an existing row. The table owns the items it is given and deletes the
// one a cell held before, so the same method serves a new row and a replaced place.
void LocationManagerDlg::addLocation(const Location& place, int row) {
    QTableWidgetItem prototype;
    // The editable flag is left out: a place changes through the fields alone, where
    // placeFromFields checks it.
    prototype.setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    prototype.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    prototype.setForeground(Qt::black);
    prototype.setToolTip(place.getToolTip());
    const QString texts[4] = {place.name, place.getLongitudeString(), place.getLatitudeString(),
                              place.getAltitudeString()};
    for (int column = 0; column < 4; ++column) {
        QTableWidgetItem* item = prototype.clone();
        item->setText(texts[column]);
        table_->setItem(row, column, item);
    }
}

// Finds the row that shows a name after sorting, or -1; indexOfLocation is its counterpart for
// locations_.
int LocationManagerDlg::rowOfName(const QString& name) const {
    for (int row = 0; row < table_->rowCount(); ++row)
        if (table_->item(row, 0) && table_->item(row, 0)->text() == name)
            return row;
    return -1;
}

// The clicked item is ignored and the table's current row is used, which lets removeLocation call
// this without an item.
void LocationManagerDlg::setLocationSetupFields(QTableWidgetItem*) {
    const int row = table_->currentRow();
    if (row >= 0 && table_->item(row, 0)) {
        Location key;
        key.name = table_->item(row, 0)->text();
        const int index = indexOfLocation(key);
        if (index >= 0) {
            const Location& place = locations_[index];
            // Setting the text also emits textChanged when the name differs, so editNewLocation
            // runs as well.
            name_->setText(place.name);
            lonDeg_->setValue(place.longitude.degrees);
            lonMin_->setValue(place.longitude.minutes);
            lonSec_->setValue(place.longitude.seconds);
            latDeg_->setValue(place.latitude.degrees);
            latMin_->setValue(place.latitude.minutes);
            latSec_->setValue(place.latitude.seconds);
            selectData(lonDir_, place.longitude.side);
            selectData(latDir_, place.latitude.side);
            // The number is formatted with a point and then given the decimal sign of the user's
            // language: 2215.5 appears as "2215,5" where a comma is used.
            altitude_->setText(
                QString("%1").arg(place.altitude_m, 0, 'g', 6).replace('.', QLocale().decimalPoint()));
        }
    }
    add_->setEnabled(true);
    remove_->setEnabled(true);
}

void LocationManagerDlg::displayToolTip(int row, int column) {
    // A cell without an item gives a null pointer and shows nothing.
    if (QTableWidgetItem* item = table_->item(row, column))
        QToolTip::showText(QCursor::pos(), item->toolTip());
}

void LocationManagerDlg::editNewLocation() {
    add_->setEnabled(true);
}

// Reads the fields into the place and stops at the first one that fails, after telling the user
// why. On false the place may be half filled, so the caller must drop it.
bool LocationManagerDlg::placeFromFields(Location& place) {
    // The trimmed name is the one stored, shown and compared, so blanks around a name do not make
    // a second place.
    place.name = name_->text().trimmed();
    if (!isStorableLocationName(place.name)) {
        showTavoNotice(this, tr("<b>The name '%1' can't be stored in the locations file: a name must not be "
                                "empty, hold '/' or be another case of \"General\"</b>")
                                 .arg(place.name));
        return false;
    }
    // A direction box without a choice has no current data, which becomes an empty side and is
    // caught below.
    place.longitude = {lonDeg_->value(), lonMin_->value(), lonSec_->value(),
                       lonDir_->currentData().toString()};
    place.latitude = {latDeg_->value(), latMin_->value(), latSec_->value(),
                      latDir_->currentData().toString()};
    if (place.longitude.side.isEmpty() || place.latitude.side.isEmpty()) {
        showTavoNotice(this, tr("<b>Choose the direction of the longitude (W/E) and of the latitude "
                                "(N/S)</b>"));
        return false;
    }
    const QString altitudeText = altitude_->text().trimmed();
    // An empty field means sea level rather than an error; any other text has to parse as a
    // number.
    if (altitudeText.isEmpty()) {
        place.altitude_m = 0.0;
    } else if (const std::optional<double> value = parseUserNumber(altitudeText)) {
        place.altitude_m = *value;
    } else {
        showTavoNotice(this, tr("<b>The altitude '%1' is not a number</b>").arg(altitudeText));
        return false;
    }
    // Each spin box limits only its own part, so 180° 30' 0" can be entered and has to be refused
    // here.
    if (!place.hasValidBounds()) {
        showTavoNotice(this,
                       tr("<b>Longitude should be less or equal than 180°00'00\"W/E and latitude should "
                          "be less or equal than 90°00'00\"N/S</b>"));
        return false;
    }
    return true;
}

void LocationManagerDlg::addLocation() {
    Location place;
    if (!placeFromFields(place))
        return;
    const int index = indexOfLocation(place);
    // The name decides between a new place and a replacement. Checking it first keeps names unique
    // among the places added here, which the lookups by name count on.
    if (index < 0) {
        locations_.append(place);
        const int row = table_->rowCount();
        table_->insertRow(row);
        addLocation(place, row);
        // The row number is good only until markChanged sorts the table, so the row is filled and
        // selected before that.
        table_->selectRow(row);
    } else {
        QMessageBox box(this);
        prepareTavoMessageBox(box);
        box.setText(tr("<b>Location already exists</b>"));
        box.setInformativeText(
            tr("The location \"%1\" already exists. Do you want to replace it?").arg(place.name));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // No is the default, so pressing Enter at once keeps the existing place.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return;
        locations_[index] = place;
        // The index found above belongs to locations_; the row has to be looked up separately
        // because the table is sorted.
        const int row = rowOfName(place.name);
        if (row >= 0)
            addLocation(place, row);
    }
    markChanged();
}

void LocationManagerDlg::markChanged() {
    // A new place was put in the last row, so the order by name is restored here, and the widths
    // are then refitted to the changed contents.
    table_->sortItems(0, Qt::AscendingOrder);
    sizeColumns();
    buttons_->button(QDialogButtonBox::Save)->setEnabled(true);
    modified_ = true;
}

void LocationManagerDlg::removeLocation() {
    const int row = table_->currentRow();
    if (row < 0 || !table_->item(row, 0))
        return;
    Location key;
    // The name is copied before the row goes, because removeRow deletes the items that hold it.
    key.name = table_->item(row, 0)->text();
    const int index = indexOfLocation(key);
    if (index >= 0)
        locations_.removeAt(index);
    table_->removeRow(row);
    sizeColumns();
    if (table_->rowCount() > 0)
        setLocationSetupFields();
    else
        remove_->setEnabled(false);
    // Taking a row out leaves the others in order, so markChanged with its sort is not needed.
    buttons_->button(QDialogButtonBox::Save)->setEnabled(true);
    modified_ = true;
}

// Returns true only once the file is written. A cancelled file dialog or a failed write returns
// false with modified_ untouched, and closeEvent then keeps the dialog open.
bool LocationManagerDlg::save() {
    QString target = path_;
    // A file name is asked for when the default locations file is in use or when the last attempt
    // to write failed.
    if (TavoDataPath::isDefaultlocationPath() || askFileName_) {
        target = QFileDialog::getSaveFileName(this, tr("Save the location file as"), QDir::homePath());
        if (target.isEmpty())
            return false;
    }
    // Written so that a failed save (a full disk) keeps the old file.
    const bool written = writeSettingsFile(target, [this](QSettings& file) {
        for (const Location& place : locations_) {
            // Each place becomes one group named after it. A '/' would open a nested group
            // instead, which is why placeFromFields refuses such names.
            file.beginGroup(place.name);
            file.setValue("altitude", place.altitude_m);
            file.setValue("longitude", formatLocationValue(place.longitude));
            file.setValue("latitude", formatLocationValue(place.latitude));
            file.endGroup();
        }
    });
    if (!written) {
        showTavoNotice(this, "<b>" + tr("Can't write the file : '") + target + "'</b>");
        // The next attempt asks for another file rather than trying the same path again.
        askFileName_ = true;
        return false;
    }
    // The path changes only after a successful write, so a failure leaves the title and the
    // remembered file as they were.
    path_ = target;
    askFileName_ = false;
    // This is the application's own settings store, not the locations file: it records which file
    // holds the places.
    QSettings settings;
    settings.setValue("Data/Place", target);
    settings.setValue("Data/defaultLocationChanged", true);
    settings.sync();
    setTitle();
    buttons_->button(QDialogButtonBox::Save)->setEnabled(false);
    modified_ = false;
    // Emitted last, when the settings are synced and the flags reset, so that a receiver finds the
    // saved state.
    Q_EMIT contentChanged();
    return true;
}

void LocationManagerDlg::reject() {
    // Escape and Close both go through closeEvent, so that no change is
    // dropped without asking.
    close();
}

void LocationManagerDlg::closeEvent(QCloseEvent* event) {
    if (!modified_) {
        event->accept();
        // The base class's version is named explicitly: this class's reject calls close, which
        // would lead back here.
        QDialog::reject();
        return;
    }
    QMessageBox box(this);
    prepareTavoMessageBox(box);
    box.setText(tr("<b>List of locations modified</b>"));
    box.setInformativeText(tr("Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Cancel is the default, so pressing Enter at once loses nothing and keeps the dialog open.
    box.setDefaultButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A cancelled or failed save keeps the dialog open with the changes.
        if (save()) {
            event->accept();
            QDialog::reject();
        } else
            event->ignore();
        break;
    case QMessageBox::Discard:
        event->accept();
        QDialog::reject();
        break;
    // Cancel and closing the question by Escape both end here, and the changes stay in the dialog.
    default:
        event->ignore();
        break;
    }
}
