/*
 * Fills three lists from the file system: volume roots, a folder between its ancestors and
 * sub-folders, and the files of a folder. Entries that stand for a folder show a native or
 * indented text but carry the real path as item data, and navigation reads that data, not the
 * text. FolderList announces a new path once its rows are rebuilt.
 */
#include "recordfiles/folderlists.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace corvane::recordfiles {

namespace {
constexpr int kPathRole = Qt::UserRole;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    for (const QString& root : roots) addItem(QDir::toNativeSeparators(root), root);
    // Gives -1 when the current folder's volume was skipped as not ready; the box then keeps its
    // own default choice.
    const int current = findData(QStorageInfo(QDir::currentPath()).rootPath());
    if (current >= 0) setCurrentIndex(current);
}

QString DriveList::drive() const {
    return currentData().toString();
}

QString DriveList::currentFolderOf(const QString& root) {
    const QString current = QDir::currentPath();
    return QStorageInfo(current).rootPath() == root ? current : root;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    // toString() yields a separate string, so the path outlives the item, which clear() in setPath
    // deletes.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setPath(item->data(kPathRole).toString()); });
}

void FolderList::setPath(const QString& path) {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    clear();
    // The chain of parents, root first, then the folder's own sub-folders.
    QStringList chain;
    for (QDir dir(clean);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        const QString name =
            QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QDir(folder).dirName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, folder);
        ++depth;
    }
    // Must run before the sub-folders are appended, while the last row is still the opened folder:
    // for /a/b the rows are /, a, b, and row 2 becomes current.
    setCurrentRow(count() - 1);
    const QDir dir(clean);
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, this);
        item->setData(kPathRole, dir.filePath(sub));
    }
    path_ = clean;
    emit pathChanged(path_);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void FileList::setFolder(const QString& folder) {
    folder_ = folder;
    clear();
    addItems(QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QStringList FileList::selectedNames() const {
    QStringList names;
    // Walking the rows gives list order, whatever order the names were clicked in.
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) names << item(i)->text();
    return names;
}

}  // namespace corvane::recordfiles
