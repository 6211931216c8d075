// The locations manager: lists the places of the locations file in use,
// adds, replaces and removes places, and saves the list. The installed file is
// never overwritten: saving while it is in use asks for a new file, which then
// becomes the file in use ("Data/Place").
#pragma once

#include "Location.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

class LocationManagerDlg : public QDialog {
    Q_OBJECT
public:
    explicit LocationManagerDlg(QWidget* parent = nullptr);

    QString shownPath() const { return path_; }
    const QList<Location>& locations() const { return locations_; }
    bool isModified() const { return modified_; }

    // Appends every place of the file at `path` to the list and the table.
    void loadLocation(const QString& path);
    // Index of the first place named like `place` (exact), or -1.
    int indexOfLocation(const Location& place) const;
    // Fills the four cells of table row `row` from `place`.
    void addLocation(const Location& place, int row);
    void setTitle();

Q_SIGNALS:
    void contentChanged();

public Q_SLOTS:
    void setLocationSetupFields(QTableWidgetItem* item = nullptr);
    void displayToolTip(int row, int column);
    void editNewLocation();
    void addLocation();
    void removeLocation();
    // Writes the list; true when the file was written, false when the user
    // cancelled the file dialog or the write failed.
    bool save();
    // Escape: the same as Close, asking about unsaved changes.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Widens the last column to the rest of the table's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The place described by the edit fields; nothing, after a message, when
    // the fields cannot describe a storable place.
    bool placeFromFields(Location& place);
    int rowOfName(const QString& name) const;
    // Every column as wide as its contents, the last one also taking the rest.
    void sizeColumns();
    // The width of a column's contents and title.
    int columnWidth(int column) const;
    // The last column as wide as its contents or the room the others leave.
    void fitLastColumn();
    // What the places table needs beyond its own size hint, for the first size.
    QSize tableRoomMissing() const;
    void markChanged();

    QString path_;
    QList<Location> locations_;
    bool modified_ = false;
    bool askFileName_ = false;

    QTableWidget* table_;
    QLineEdit* name_;
    QSpinBox* lonDeg_;
    QSpinBox* lonMin_;
    QSpinBox* lonSec_;
    QComboBox* lonDir_;
    QSpinBox* latDeg_;
    QSpinBox* latMin_;
    QSpinBox* latSec_;
    QComboBox* latDir_;
    QLineEdit* altitude_;
    QPushButton* add_;
    QPushButton* remove_;
    QDialogButtonBox* buttons_;
};
