#include "cards/namelistfiletester.h"

#include "cards/cardtables.h"
#include "common/gbk.h"
#include "common/machinefiles.h"
#include "gui/dialogs.h"
#include "gui/linelist.h"
#include "gui/widgets.h"

#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

const QString& NameListFileTester::sampleLine() {
    static const QString line = QStringLiteral("1234567890 0000000000 wendakora");
    return line;
}

NameListFileTester::NameListFileTester(Dialogs& dialogs)
    : Form(QStringLiteral("fileForm"), QStringLiteral("Form1")), dialogs_(dialogs) {}

void NameListFileTester::load(QMainWindow* window) {
    auto* central = new QWidget(window);
    window->setCentralWidget(central);
    auto* box = new QVBoxLayout(central);
    dataList_ = makeLineList(central, "dataList");
    auto* readfileCommand = makeButton(central, "readfileCommand", QStringLiteral("读文件"));
    auto* writefileCommand = makeButton(central, "writefileCommand", QStringLiteral("写文件"));
    box->addWidget(dataList_);
    box->addWidget(readfileCommand);
    box->addWidget(writefileCommand);
    QObject::connect(readfileCommand, &QPushButton::clicked, [this] { readFile(); });
    QObject::connect(writefileCommand, &QPushButton::clicked, [this] { writeFile(); });
}

void NameListFileTester::readFile() {
    // A missing file has no lines to list; one that cannot be read says why.
    const QString path = nameListTextFilePath();
    if (!QFile::exists(path)) return;
    QList<QByteArray> lines;
    try {
        lines = cards::readFileLines(path);
    } catch (const FileError& e) {
        return dialogs_.message(window(), e.text());
    }
    for (QByteArray& line : lines) {
        // The NUL that ends a console text line ends the text shown.
        const qsizetype nul = line.indexOf('\0');
        if (nul >= 0) line.truncate(nul);
        dataList_->addItem(gbk::decode(line));
    }
}

void NameListFileTester::writeFile() {
    try {
        appendNulTextLine(nameListTextFilePath(), sampleLine());
    } catch (const FileError& e) {
        dialogs_.message(window(), e.text());
    }
}

}  // namespace corvane
