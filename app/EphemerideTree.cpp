/*
 * Turns the configured nodes into a tree of categories, bodies and tables, and reads the user's
 * selection back as table data. The constructor walks each path one component at a time: inner
 * components become categories shared between nodes, the last one becomes a body, or one body per
 * id, with a leaf for each table. The items it adds carry data under Qt::UserRole, and the type of
 * that data tells a category from a body or leaf. Item counts and sorting wait until all nodes are
 * in.
 */
#include "EphemerideTree.h"

#include "orvel/units/BuildStringFromKeysMap.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

SortingTreeItemData sortingKey(const QTreeWidgetItem& item) {
    const QVariant data = item.data(0, Qt::UserRole);
    // Bodies and leaves carry the larger data type, which is cut down here to its sorting part;
    // categories store that part alone.
    if (data.canConvert<EphemerideTreeItemData>() && data.userType() == qMetaTypeId<EphemerideTreeItemData>())
        return data.value<EphemerideTreeItemData>();
    if (data.userType() == qMetaTypeId<SortingTreeItemData>())
        return data.value<SortingTreeItemData>();
    return {};
}

} // namespace

bool EphemerideTreeItem::operator<(const QTreeWidgetItem& other) const {
    const SortingTreeItemData mine = sortingKey(*this);
    const SortingTreeItemData theirs = sortingKey(other);
    // An id of -1 means that there is none. Ids 9 and 10 sort in that order, whereas their texts
    // would put "10" first; if either side lacks an id or the numeric method, the texts decide.
    if (mine.method == SortingMethod::Numeric && theirs.method == SortingMethod::Numeric && mine.id != -1 &&
        theirs.id != -1)
        return mine.id < theirs.id;
    return text(0) < other.text(0);
}

// n is the index of the last component taken: root, a, b with n = 1 gives "root/a".
QString buildKeyName(const QStringList& components, int n) {
    return components.mid(0, n + 1).join("/");
}

EphemerideTree::EphemerideTree(const ConfigData& config, QWidget* parent) : QTreeWidget(parent) {
    qRegisterMetaType<SortingTreeItemData>();
    qRegisterMetaType<EphemerideTreeItemData>();
    // Registered like a category, so that the first level finds its parent by the same lookup as
    // the deeper ones.
    categories_["root"] = invisibleRootItem();
    static const QRegularExpression digits("^[0-9][0-9]*$");
    for (const TreeNode& node : config.tree) {
        // Has to precede the items of the node: addLeafItem looks the tables up with at() and
        // relies on each key being there.
        throwAssertIsNodeTablesExist(node, config.table);
        // Empty parts are dropped, so "/a//b" equals "a/b". An empty path leaves only the root, n
        // is 0 and the node adds nothing.
        QStringList components = QString::fromStdString(node.path).split('/', Qt::SkipEmptyParts);
        components.prepend("root");
        const int n = components.size() - 1;
        for (int k = 1; k <= n; ++k) {
            const QString parentKey = buildKeyName(components, k - 1);
            // The parent is in the map at this point: the root from the start, a deeper one from
            // the previous turn of the loop.
            QTreeWidgetItem* parent = categories_.at(parentKey);
            const bool firstLevel = k == 1;
            const SortingMethod method = firstLevel ? SortingMethod::Alphabetic : SortingMethod::Numeric;
            const QString& ck = components[k];
            if (k < n) {
                const QString key = buildKeyName(components, k);
                // Paths with the same beginning share their categories; the first node that needs
                // one creates it.
                if (categories_.count(key))
                    continue;
                const int id = !firstLevel && digits.match(ck).hasMatch() ? ck.toInt() : -1;
                categories_[key] = addCategoryItem(parent, getCategoryName(ck, config.translationTags), id,
                                                   getIcon(ck, config.icons), method);
            } else if (ck == "#ID#") {
                // "#ID#" as the last component stands for one body per id. With the path "a/#ID#"
                // and the ids 1 and 2, the leaves get the paths "root/a/1" and "root/a/2".
                for (int id : node.id) {
                    const QString idText = QString::number(id);
                    // The tags must be loaded before the tree is built, with an entry such as
                    // "+1+" for each id: at() throws if it is missing, while getCategoryName falls
                    // back to the component.
                    const std::string& name = config.translationTags.at("+" + idText.toStdString() + "+");
                    QTreeWidgetItem* body = addComputableNodeItem(parent, id, QString::fromStdString(name),
                                                                  getIcon(idText, config.icons), method,
                                                                  static_cast<int>(node.table.size()));
                    addLeafItem(body, parentKey + "/" + idText, id, node.table, config.table);
                }
            } else {
                // A fixed name below the first level takes the icon stored under "-1", not one
                // under its own name.
                const QIcon icon = getIcon(firstLevel ? ck : QString("-1"), config.icons);
                QTreeWidgetItem* body =
                    addComputableNodeItem(parent, -1, ck, icon, method, static_cast<int>(node.table.size()));
                // These leaves get the path of the parent category, without the name of the body,
                // and no id.
                addLeafItem(body, parentKey, -1, node.table, config.table);
            }
        }
    }
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Runs after the last node, when the child counts are final, and before sorting is on, so that
    // changing the texts does not sort the items again.
    addItemCountToCategories();
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
}

void EphemerideTree::throwAssertIsNodeTablesExist(const TreeNode& node,
                                                  const std::map<std::string, ConfigEphemeris>& tables) {
    for (const std::string& key : node.table)
        if (!tables.count(key))
            throw std::runtime_error("\nIn the Json key 'tree', the table '" + key +
                                     "' is invalid. (path:" + node.path +
                                     ").\nPossible value: " + orvel::buildStringFromKeysMap(tables));
}

QString EphemerideTree::getCategoryName(const QString& component,
                                        const std::map<std::string, std::string>& tags) const {
    const auto found = tags.find("+" + component.toStdString() + "+");
    return found == tags.end() ? component : QString::fromStdString(found->second);
}

QIcon EphemerideTree::getIcon(const QString& key, const std::map<std::string, std::string>& icons) const {
    const auto found = icons.find(key.toStdString());
    return QIcon(found == icons.end() ? QString(":/tavo/noimg.svg")
                                      : ":" + QString::fromStdString(found->second));
}

QTreeWidgetItem* EphemerideTree::addCategoryItem(QTreeWidgetItem* parent, const QString& name, int id,
                                                 const QIcon& icon, SortingMethod method) {
    auto* item = new EphemerideTreeItem;
    item->setText(0, name);
    item->setIcon(0, icon);
    // The type stored here, without a table key, is what makes getSelectedEphemerides pass over a
    // category.
    item->setData(0, Qt::UserRole, QVariant::fromValue(SortingTreeItemData{id, method}));
    parent->addChild(item);
    return item;
}

QTreeWidgetItem* EphemerideTree::addComputableNodeItem(QTreeWidgetItem* parent, int id, const QString& name,
                                                       const QIcon& icon, SortingMethod method,
                                                       int tableCount) {
    // The empty table key marks a body and not a leaf, and getSelectedEphemerides tells them apart
    // by it. A body with three tables shows its name followed by "[3]".
    return addNodeItem(parent, QString(), id, std::string(), QString("%1 [%2]").arg(name).arg(tableCount),
                       icon, method);
}

void EphemerideTree::addLeafItem(QTreeWidgetItem* bodyItem, const QString& path, int id,
                                 const std::vector<std::string>& tableKeys,
                                 const std::map<std::string, ConfigEphemeris>& tables) {
    for (const std::string& key : tableKeys)
        addNodeItem(bodyItem, path, id, key, QString::fromStdString(tables.at(key).displayedText),
                    QIcon(":/tavo/bullet.svg"), SortingMethod::Alphabetic);
}

QTreeWidgetItem* EphemerideTree::addNodeItem(QTreeWidgetItem* parent, const QString& path, int id,
                                             const std::string& tableKey, const QString& text,
                                             const QIcon& icon, SortingMethod method) {
    auto* item = new EphemerideTreeItem;
    item->setText(0, text);
    item->setIcon(0, icon);
    EphemerideTreeItemData data;
    data.id = id;
    data.method = method;
    data.path = path;
    data.table = tableKey;
    // A leaf shows a bullet, so the icon of its body is kept in the data.
    data.icon = parent->icon(0);
    item->setData(0, Qt::UserRole, QVariant::fromValue(data));
    parent->addChild(item);
    return item;
}

void EphemerideTree::addItemCountToCategories() {
    // Counts direct children only. The count is added to the text already there, so a second run
    // would append another one.
    for (auto& [key, item] : categories_)
        item->setText(0, QString("%1 (%2)").arg(item->text(0)).arg(item->childCount()));
}

QList<EphemerideTreeItemData> EphemerideTree::getSelectedEphemerides() const {
    QList<EphemerideTreeItemData> selected;
    auto dataOf = [](const QTreeWidgetItem* item, EphemerideTreeItemData& data) {
        const QVariant value = item->data(0, Qt::UserRole);
        if (value.userType() != qMetaTypeId<EphemerideTreeItemData>())
            return false;
        data = value.value<EphemerideTreeItemData>();
        return true;
    };
    for (const QTreeWidgetItem* item : selectedItems()) {
        EphemerideTreeItemData data;
        if (!dataOf(item, data))
            continue;
        // A leaf stands for itself. A body, recognised by its empty table key, is replaced by all
        // its leaves in the loop below.
        if (!data.table.empty()) {
            selected.append(data);
            continue;
        }
        for (int i = 0; i < item->childCount(); ++i) {
            EphemerideTreeItemData child;
            if (dataOf(item->child(i), child))
                selected.append(child);
        }
    }
    return selected;
}
