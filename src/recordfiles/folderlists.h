#pragma once
// The drive, folder and file lists of the checker's window, over QStorageInfo and
// QDir. They list synchronously, so what they show is what the disk holds now.

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace corvane::recordfiles {

// The mounted volumes; on Windows these are the drives.
class DriveList : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const;  // the chosen volume's root
    // The folder a volume opens on: the current folder when it lies there, else its root.
    static QString currentFolderOf(const QString& root);
};

// A folder, its parents from the root down and its sub-folders. Activating an
// entry (double click, Enter) opens it.
class FolderList : public QListWidget {
    Q_OBJECT
  public:
    explicit FolderList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);

  signals:
    void pathChanged(const QString& path);

  private:
    QString path_;
};

// The files of one folder, by name; hidden files are left out.
class FileList : public QListWidget {
    Q_OBJECT
  public:
    explicit FileList(QWidget* parent = nullptr);
    QString folder() const { return folder_; }
    void setFolder(const QString& folder);
    // The selected names in list order.
    QStringList selectedNames() const;

  private:
    QString folder_;
};

}  // namespace corvane::recordfiles
