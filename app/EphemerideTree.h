// The tree of tables the user picks from: categories (the inner components of
// each node's path), body items (one per body id, or one per node without
// ids) and table items (one per table key under each body item), built once
// from the desktop configuration.
#pragma once

#include "ConfigData.h"

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <map>
#include <string>
#include <vector>

enum class SortingMethod { Numeric = 0, Alphabetic = 1 };

// How an item sorts among its siblings; stored at column 0, Qt::UserRole.
struct SortingTreeItemData {
    int id = -1;
    SortingMethod method = SortingMethod::Alphabetic;
};

// What a body or table item carries to the computation.
struct EphemerideTreeItemData : SortingTreeItemData {
    QString path;      // tree path of a table item (root/Planets/499); empty for a body item
    std::string table; // table key; empty for a body item
    QIcon icon;        // the parent's icon when the item was made
};

Q_DECLARE_METATYPE(SortingTreeItemData)
Q_DECLARE_METATYPE(EphemerideTreeItemData)

class EphemerideTreeItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Numeric siblings with ids by id, everything else by displayed text.
    bool operator<(const QTreeWidgetItem& other) const override;
};

class EphemerideTree : public QTreeWidget {
    Q_OBJECT
public:
    // Throws std::runtime_error for a table key missing from "table" and
    // std::out_of_range for a body id without translation.
    explicit EphemerideTree(const ConfigData& config, QWidget* parent = nullptr);

    // The data of the selected tables: a body item gives every table under
    // it, a category nothing; duplicates are kept.
    QList<EphemerideTreeItemData> getSelectedEphemerides() const;

    // The category items by key ("root", "root/Planets", ...).
    const std::map<QString, QTreeWidgetItem*>& categories() const { return categories_; }

private:
    void throwAssertIsNodeTablesExist(const TreeNode& node,
                                      const std::map<std::string, ConfigEphemeris>& tables);
    QString getCategoryName(const QString& component, const std::map<std::string, std::string>& tags) const;
    QIcon getIcon(const QString& key, const std::map<std::string, std::string>& icons) const;
    QTreeWidgetItem* addCategoryItem(QTreeWidgetItem* parent, const QString& name, int id, const QIcon& icon,
                                     SortingMethod method);
    QTreeWidgetItem* addComputableNodeItem(QTreeWidgetItem* parent, int id, const QString& name,
                                           const QIcon& icon, SortingMethod method, int tableCount);
    void addLeafItem(QTreeWidgetItem* bodyItem, const QString& path, int id,
                     const std::vector<std::string>& tableKeys,
                     const std::map<std::string, ConfigEphemeris>& tables);
    QTreeWidgetItem* addNodeItem(QTreeWidgetItem* parent, const QString& path, int id,
                                 const std::string& tableKey, const QString& text, const QIcon& icon,
                                 SortingMethod method);
    void addItemCountToCategories();

    std::map<QString, QTreeWidgetItem*> categories_;
};

// The components 0 to n joined with "/".
QString buildKeyName(const QStringList& components, int n);
