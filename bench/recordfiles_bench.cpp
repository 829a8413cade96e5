// The record-file tools side by side with the system tools that do the same work
// on the same files, every side timed as a whole process from start to exit:
//  - Ostrel's conversion of a 512 KiB punch-memory dump in Intel HEX (3789
//    records) against objcopy -I ihex -O binary;
//  - Plevorin's scan of ten files of 32767 4637 lines, with its copies into
//    Err_File, against grep -c -v -E with a pattern that judges every line as the
//    checker does, followed by cp of the files with bad lines.
// Our side is this program run again in one of its "--run-..." modes: the real
// window, offscreen, its controls set and its button clicked as a user would, the
// window painted once after the run, the process ended. The ratios ours/theirs of
// the medians are printed at the end.
#include "common/machinefiles.h"
#include "gui/dialogs.h"
#include "recordfiles/errdata.h"
#include "recordfiles/folderlists.h"
#include "recordfiles/ostrelform.h"
#include "recordfiles/plevorinform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace corvane::recordfiles;

// ---------------------------------------------------------------------------
// Our side: the programs' windows, run to the end of one conversion or scan.

// Message boxes that go nowhere: the run must not wait for a user.
class QuietDialogs final : public corvane::Dialogs {
  public:
    void message(QWidget*, const QString& text, const QString&) override { last = text; }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return true; }
    bool askOkCancel(QWidget*, const QString&, const QString&) override { return true; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    void beep() override {}
    QString last;
};

template <typename T>
T* control(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(QLatin1String(name));
    if (!w) std::abort();
    return w;
}

// --run-ostrel HEX FOLDER: converts into 3789 records; prints the good records.
int runOstrel(int argc, char** argv) {
    QApplication app(argc, argv);
    corvane::setProgramFolder(QString::fromLocal8Bit(argv[3]));
    QuietDialogs dialogs;
    OstrelForm form(dialogs);
    form.show();
    control<QLineEdit>(form, "Txt_SourceFile")->setText(QString::fromLocal8Bit(argv[2]));
    control<QPushButton>(form, "cmd_Ostrel")->click();
    QApplication::processEvents();
    std::printf("%s\n", qPrintable(control<QLabel>(form, "Label_total")->text()));
    return dialogs.last.isEmpty() ? 0 : 3;
}

// --run-plevorin FOLDER: scans every file of the folder as 4637 records; prints
// the bad lines.
int runPlevorin(int argc, char** argv) {
    QApplication app(argc, argv);
    QuietDialogs dialogs;
    PlevorinForm form(dialogs);
    form.show();
    form.findChild<FolderList*>(QStringLiteral("Dir1"))->setPath(QString::fromLocal8Bit(argv[2]));
    control<QRadioButton>(form, "Option2")->setChecked(true);
    form.findChild<FileList*>(QStringLiteral("File1"))->selectAll();
    control<QPushButton>(form, "Command1")->click();
    QApplication::processEvents();
    std::printf("%s\n", qPrintable(control<QLabel>(form, "Label_errcount")->text()));
    return dialogs.last.startsWith(QStringLiteral("共扫描")) ? 0 : 3;
}

// ---------------------------------------------------------------------------
// The grep pattern of a good 4637 line as the checker judges it, built from the
// checker's own rules: the line without its trailing blanks is k leading blanks
// and 23 characters that neither begin nor end with a blank; positions 12 and 13
// (of the line with its leading blanks) are digits; the two-character fields at
// 14, 16, 18, 20 and 22 lie between their bounds by character codes. It is exact
// for lines of printable ASCII ending in CR LF or LF, which is what the data holds
// besides lines that are bad in any reading.

using Chars = std::bitset<128>;

Chars charRange(int from, int to) {
    Chars c;
    for (int i = from; i <= to; ++i) c.set(std::size_t(i));
    return c;
}
const Chars kPrintable = charRange(0x20, 0x7E);
const Chars kBlank = charRange(' ', ' ');

// A bracket expression for the characters; ] first, ^ and - last, so that none
// of them is read as an operator.
std::string bracket(const Chars& c) {
    std::string out = "[";
    if (c.test(']')) out += ']';
    for (int i = 0x20; i <= 0x7E; ++i) {
        if (!c.test(std::size_t(i)) || i == ']' || i == '^' || i == '-') continue;
        int j = i;
        while (j + 1 <= 0x7E && c.test(std::size_t(j + 1)) && j + 1 != ']' && j + 1 != '^' &&
               j + 1 != '-')
            ++j;
        out += char(i);
        if (j - i >= 2) out += '-';
        if (j > i) out += char(j);
        i = j;
    }
    if (c.test('^')) out += '^';
    if (c.test('-')) out += '-';
    return out + "]";
}

// The pairs of characters that lie between two bounds of two characters.
std::vector<std::pair<Chars, Chars>> between(const char* low, const char* high) {
    std::vector<std::pair<Chars, Chars>> pairs;
    if (low[0] == high[0]) {
        pairs.push_back({charRange(low[0], low[0]), charRange(low[1], high[1])});
    } else {
        pairs.push_back({charRange(low[0], low[0]), charRange(low[1], 0x7E)});
        if (high[0] - low[0] > 1) pairs.push_back({charRange(low[0] + 1, high[0] - 1), kPrintable});
        pairs.push_back({charRange(high[0], high[0]), charRange(0x20, high[1])});
    }
    return pairs;
}

std::string good4637Pattern() {
    struct Field {
        int at;
        const char* low;
        const char* high;
    };
    const Field fields[] = {
        {14, "01", "12"}, {16, "00", "31"}, {18, "00", "23"}, {20, "00", "59"}, {22, "00", "59"}};
    std::vector<std::string> shapes;
    for (int k = 0; k <= 23; ++k) {
        const int n = k + 23;
        std::vector<Chars> base(std::size_t(n + 1));  // 1-based positions
        for (int p = 1; p <= n; ++p) base[std::size_t(p)] = p <= k ? kBlank : kPrintable;
        base[std::size_t(k + 1)] &= ~kBlank;
        base[std::size_t(n)] &= ~kBlank;
        base[12] &= charRange('0', '9');
        base[13] &= charRange('0', '9');
        std::string shape;
        bool possible = base[12].any() && base[13].any();
        for (int p = 1; p <= n && possible;) {
            const Field* field = nullptr;
            for (const Field& f : fields)
                if (f.at == p) field = &f;
            if (field) {
                std::string alternatives;
                for (const auto& [first, second] : between(field->low, field->high)) {
                    const Chars a = first & base[std::size_t(p)],
                                b = second & base[std::size_t(p + 1)];
                    if (a.none() || b.none()) continue;
                    if (!alternatives.empty()) alternatives += '|';
                    alternatives += bracket(a);
                    alternatives += bracket(b);
                }
                possible = !alternatives.empty();
                shape += "(" + alternatives + ")";
                p += 2;
                continue;
            }
            int q = p;
            while (q + 1 <= n && base[std::size_t(q + 1)] == base[std::size_t(p)] &&
                   !std::any_of(std::begin(fields), std::end(fields),
                                [&](const Field& f) { return f.at == q + 1; }))
                ++q;
            shape += bracket(base[std::size_t(p)]);
            if (q > p) {
                shape += '{';
                shape += std::to_string(q - p + 1);
                shape += '}';
            }
            p = q + 1;
        }
        if (possible) shapes.push_back(shape);
    }
    std::string pattern = "^(";
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (i) pattern += '|';
        pattern += shapes[i];
    }
    return pattern + ") *\r?$";
}

const std::string& pattern4637() {
    static const std::string p = good4637Pattern();
    return p;
}

// ---------------------------------------------------------------------------
// The data.

struct Files {
    QTemporaryDir dir;
    QString hex;
    QString records;  // the folder of the record files
    QStringList recordFiles;
    qint64 badLines = 0;
    qint64 goodRecords = 0;
    QString ostrelFolder;
};

QByteArray bcd(int v) {
    return QByteArray::number(v / 10 * 16 + v % 10, 16).rightJustified(2, '0');
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// A 512 KiB punch-memory dump of 3789 records (three card bytes, the BCD date and
// time, the mark AA) as Intel HEX: 32768 data lines of 16 bytes, an extended
// address record before each 64 KiB, the end-of-file record.
QByteArray dumpHex() {
    QRandomGenerator rng(3789);
    QByteArray memory;
    while (memory.size() < 512 * 1024) {
        QByteArray record = bcd(rng.bounded(100)) + bcd(rng.bounded(100)) + bcd(rng.bounded(100)) +
                            bcd(6) + bcd(1 + rng.bounded(12)) + bcd(1 + rng.bounded(28)) +
                            bcd(rng.bounded(24)) + bcd(rng.bounded(60)) + "AA";
        memory += QByteArray::fromHex(record);
    }
    memory.truncate(512 * 1024);
    auto line = [](int type, int address, QByteArrayView data) {
        QByteArray bytes;
        bytes += char(data.size());
        bytes += char(address >> 8);
        bytes += char(address & 0xFF);
        bytes += char(type);
        bytes += data.toByteArray();
        unsigned sum = 0;
        for (char c : bytes) sum += static_cast<unsigned char>(c);
        bytes += char((0x100 - (sum & 0xFF)) & 0xFF);
        return ":" + bytes.toHex().toUpper() + "\r\n";
    };
    QByteArray hex;
    for (int offset = 0; offset < memory.size(); offset += 16) {
        if (offset % 0x10000 == 0) {
            const char upper[2] = {char((offset >> 24) & 0xFF), char((offset >> 16) & 0xFF)};
            hex += line(4, 0, QByteArrayView(upper, 2));
        }
        hex += line(0, offset & 0xFFFF, QByteArrayView(memory).sliced(offset, 16));
    }
    hex += line(1, 0, {});
    return hex;
}

// One 4637 line: mostly good; some good only by the character codes of their
// fields (0: as a month, 1; as a second, 3/ as a day, a blank inside a field, a
// leading blank that shifts the fields), some bad in one way or another.
QByteArray recordLine(QRandomGenerator& rng) {
    auto two = [&](int bound) {
        return QByteArray::number(rng.bounded(bound)).rightJustified(2, '0');
    };
    QByteArray line =
        "018" + QByteArray::number(rng.generate(), 16).toUpper().rightJustified(8, '0') + "06" +
        bcd(1 + rng.bounded(12)).toUpper() + two(32) + two(24) + two(60) + two(60);
    switch (rng.bounded(150)) {
        case 0:
            line.replace(13, 2, "0:");
            break;  // month 0: (good)
        case 1:
            line.replace(21, 2, "1;");
            break;  // second 1; (good)
        case 2:
            line.replace(15, 2, "3/");
            break;  // day 3/ (good)
        case 3:
            line.replace(17, 2, "1 ");
            break;  // hour 1 and a blank (good)
        case 4:
            line.replace(3, 8, "zz#[]^-\\");
            break;  // any card part (good)
        case 5:
            line = " " + line.left(10) + line.mid(11);
            break;  // shifted, still good
        case 6:
            line = " " + line;
            break;  // shifted, 24 characters: bad
        case 7:
            line.replace(21, 2, "60");
            break;  // bad second
        case 8:
            line.replace(13, 2, "13");
            break;  // bad month
        case 9:
            line.replace(15, 2, "3:");
            break;  // bad day
        case 10:
            line.chop(1);
            break;  // too short
        case 11:
            line = "乱码";
            break;  // not a record at all
        case 12:
            line.replace(11, 1, "O");
            break;  // a letter in the year
        default:
            break;
    }
    if (rng.bounded(7) == 0) line += "  ";
    return line;
}

// Ten files of 32767 4637 lines.
void writeRecordFiles(Files& files) {
    QRandomGenerator rng(4637);
    const ErrData errData(kPlevorinDigitScan);
    files.records = files.dir.filePath(QStringLiteral("records"));
    QDir().mkpath(files.records);
    for (int f = 0; f < 10; ++f) {
        QByteArray bytes;
        for (int i = 0; i < 32767; ++i) {
            const QByteArray line = recordLine(rng);
            QByteArrayView trimmed(line);
            while (trimmed.endsWith(' ')) trimmed.chop(1);
            if (errData.judgeBytes(trimmed, kTextRecord4637)) ++files.badLines;
            bytes += line + "\r\n";
        }
        const QString path = QDir(files.records).filePath(QStringLiteral("kq%1.txt").arg(f));
        writeFile(path, bytes);
        files.recordFiles << path;
    }
}

Files& files() {
    static Files* f = [] {
        auto* made = new Files;
        made->hex = made->dir.filePath(QStringLiteral("dump.hex"));
        writeFile(made->hex, dumpHex());
        made->ostrelFolder = made->dir.filePath(QStringLiteral("ostrel"));
        QDir().mkpath(made->ostrelFolder);
        writeRecordFiles(*made);
        return made;
    }();
    return *f;
}

// ---------------------------------------------------------------------------
// Processes.

std::string selfPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) std::abort();
    return std::string(path, std::size_t(n));
}

// Runs a program to its end, its output into a file (not /dev/null: grep notices
// that and stops at the first match, as with -q). Returns its exit status.
int run(const std::vector<std::string>& args, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    int status;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string outputFile() {
    return files().dir.filePath(QStringLiteral("output.txt")).toStdString();
}

QByteArray lastOutput() {
    QFile f(QString::fromStdString(outputFile()));
    f.open(QIODevice::ReadOnly);
    return f.readAll().trimmed();
}

std::vector<std::string> ostrelArgs() {
    return {selfPath(), "--run-ostrel", files().hex.toStdString(),
            files().ostrelFolder.toStdString()};
}
std::vector<std::string> plevorinArgs() {
    return {selfPath(), "--run-plevorin", files().records.toStdString()};
}
std::vector<std::string> grepArgs(bool count) {
    std::vector<std::string> args = {"grep", count ? "-c" : "-n", "-v", "-E", pattern4637()};
    for (const QString& path : files().recordFiles) args.push_back(path.toStdString());
    return args;
}
std::vector<std::string> copyArgs() {
    const QString copies = files().dir.filePath(QStringLiteral("grep_copies"));
    QDir().mkpath(copies);
    std::vector<std::string> args = {"cp", "-f"};
    for (const QString& path : files().recordFiles) args.push_back(path.toStdString());
    args.push_back(copies.toStdString());
    return args;
}

void BM_Ostrel(benchmark::State& state) {
    const auto args = ostrelArgs();
    for (auto _ : state)
        if (run(args, outputFile()) != 0) state.SkipWithError("Ostrel's run failed");
}

void BM_Objcopy(benchmark::State& state) {
    const std::string in = files().hex.toStdString();
    const std::string out = files().dir.filePath(QStringLiteral("dump.bin")).toStdString();
    for (auto _ : state)
        if (run({"objcopy", "-I", "ihex", "-O", "binary", in, out}, outputFile()) != 0)
            state.SkipWithError("objcopy failed");
}

void BM_Plevorin(benchmark::State& state) {
    const auto args = plevorinArgs();
    for (auto _ : state)
        if (run(args, outputFile()) != 0) state.SkipWithError("Plevorin's run failed");
}

void BM_GrepAndCopies(benchmark::State& state) {
    const auto grep = grepArgs(true);
    const auto copy = copyArgs();
    for (auto _ : state) {
        // grep -c -v exits 1 when it counts no line; anything else is a fault.
        if (run(grep, outputFile()) > 1 || run(copy, outputFile()) != 0)
            state.SkipWithError("grep or cp failed");
    }
}

// The same runs inside this process, the window made once: the cost of the click
// itself, without the process's start.
void BM_OstrelClick(benchmark::State& state) {
    QuietDialogs dialogs;
    corvane::setProgramFolder(files().ostrelFolder);
    OstrelForm form(dialogs);
    form.show();
    control<QLineEdit>(form, "Txt_SourceFile")->setText(files().hex);
    for (auto _ : state) {
        control<QPushButton>(form, "cmd_Ostrel")->click();
        QApplication::processEvents();
    }
    if (!dialogs.last.isEmpty()) state.SkipWithError("Ostrel's run failed");
}

void BM_PlevorinClick(benchmark::State& state) {
    QuietDialogs dialogs;
    PlevorinForm form(dialogs);
    form.show();
    form.findChild<FolderList*>(QStringLiteral("Dir1"))->setPath(files().records);
    control<QRadioButton>(form, "Option2")->setChecked(true);
    form.findChild<FileList*>(QStringLiteral("File1"))->selectAll();
    for (auto _ : state) {
        control<QPushButton>(form, "Command1")->click();
        QApplication::processEvents();
    }
    if (control<QLabel>(form, "Label_errcount")->text().toLongLong() != files().badLines)
        state.SkipWithError("Plevorin miscounted");
}

// The system tools on empty input: what their process costs before any work.
void BM_ObjcopyEmpty(benchmark::State& state) {
    const QString empty = files().dir.filePath(QStringLiteral("empty.hex"));
    writeFile(empty, ":00000001FF\r\n");
    const std::string out = files().dir.filePath(QStringLiteral("empty.bin")).toStdString();
    for (auto _ : state)
        run({"objcopy", "-I", "ihex", "-O", "binary", empty.toStdString(), out}, outputFile());
}

void BM_GrepAndCopiesEmpty(benchmark::State& state) {
    const QString empty = files().dir.filePath(QStringLiteral("empty.txt"));
    writeFile(empty, "");
    const std::string copies = copyArgs().back();  // the folder, made
    for (auto _ : state) {
        run({"grep", "-c", "-v", "-E", pattern4637(), empty.toStdString()}, outputFile());
        run({"cp", "-f", empty.toStdString(), copies}, outputFile());
    }
}

// Each side is timed by the wall clock, nine runs over, and shown as their aggregates.
void timedByTheClock(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_OstrelClick)->Apply(timedByTheClock);
BENCHMARK(BM_PlevorinClick)->Apply(timedByTheClock);
BENCHMARK(BM_ObjcopyEmpty)->Apply(timedByTheClock);
BENCHMARK(BM_GrepAndCopiesEmpty)->Apply(timedByTheClock);
BENCHMARK(BM_Ostrel)->Apply(timedByTheClock);
BENCHMARK(BM_Objcopy)->Apply(timedByTheClock);
BENCHMARK(BM_Plevorin)->Apply(timedByTheClock);
BENCHMARK(BM_GrepAndCopies)->Apply(timedByTheClock);

// Keeps each benchmark's median time per iteration for the ratios: the machines
// are shared, and one slow repetition should not decide a ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            const std::string name = r.benchmark_name();
            times[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Both sides must do the same work before their times mean anything: grep must
// find exactly the lines the checker finds bad, on the data and on a corpus of
// lines that try every character at every field, and both programs must report
// what the data holds.
bool sidesAgree() {
    const Files& f = files();
    // A corpus of shifted, cut and mangled lines, judged line by line.
    const ErrData errData(kPlevorinDigitScan);
    QRandomGenerator rng(1);
    QByteArray corpus;
    std::vector<qint64> bad;
    for (int i = 1; i <= 200000; ++i) {
        QByteArray line = recordLine(rng);
        for (int m = rng.bounded(3); m > 0 && !line.isEmpty(); --m)
            line[rng.bounded(int(line.size()))] = char(0x20 + rng.bounded(0x5F));
        if (rng.bounded(20) == 0) line.prepend(QByteArray(rng.bounded(14), ' '));
        QByteArrayView trimmed(line);
        while (trimmed.endsWith(' ')) trimmed.chop(1);
        if (errData.judgeBytes(trimmed, kTextRecord4637)) bad.push_back(i);
        corpus += line + (rng.bounded(2) ? "\r\n" : "\n");
    }
    const QString corpusPath = f.dir.filePath(QStringLiteral("corpus.txt"));
    writeFile(corpusPath, corpus);
    run({"grep", "-n", "-v", "-E", pattern4637(), corpusPath.toStdString()}, outputFile());
    std::vector<qint64> grepped;
    for (const QByteArray& line : lastOutput().split('\n'))
        if (!line.isEmpty()) grepped.push_back(line.left(line.indexOf(':')).toLongLong());
    std::printf("corpus: %zu of 200000 lines bad, grep finds %zu, %s\n", bad.size(), grepped.size(),
                bad == grepped ? "the same lines" : "NOT THE SAME LINES");
    if (bad != grepped) return false;

    run(grepArgs(true), outputFile());
    qint64 grepBad = 0;
    for (const QByteArray& line : lastOutput().split('\n'))
        grepBad += line.mid(line.lastIndexOf(':') + 1).toLongLong();
    run(plevorinArgs(), outputFile());
    const qint64 plevorinBad = lastOutput().toLongLong();
    std::printf("record files: %lld bad lines, grep counts %lld, Plevorin counts %lld\n",
                static_cast<long long>(f.badLines), static_cast<long long>(grepBad),
                static_cast<long long>(plevorinBad));
    if (grepBad != f.badLines || plevorinBad != f.badLines) return false;
    for (const QString& path : f.recordFiles)
        if (!QFile::exists(
                QDir(f.records).filePath(QStringLiteral("Err_File/") + QFileInfo(path).fileName())))
            return false;

    if (run(ostrelArgs(), outputFile()) != 0) return false;
    const QByteArray records = lastOutput();
    std::printf("dump: Ostrel makes %s records\n", records.constData());
    return QFile::exists(QDir(f.ostrelFolder).filePath(QStringLiteral("3789Hex_End.txt"))) &&
           records.toLongLong() > 20000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--run-ostrel") == 0) return runOstrel(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--run-plevorin") == 0) return runPlevorin(argc, argv);
    // The C locale is grep's fastest; the comparison is with grep at its best. Our
    // side runs offscreen.
    setenv("LC_ALL", "C", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (!sidesAgree()) {
        std::fprintf(stderr, "the two sides do not do the same work\n");
        return 1;
    }
    QApplication app(argc, argv);  // for the runs inside this process
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* theirs) {
        if (!reporter.times.count(ours) || !reporter.times.count(theirs)) return;
        std::printf("%s / %s = %.2f\n", ours, theirs,
                    reporter.times[ours] / reporter.times[theirs]);
    };
    std::printf("whole runs, each side a process from start to exit:\n");
    ratio("BM_Ostrel", "BM_Objcopy");
    ratio("BM_Plevorin", "BM_GrepAndCopies");
    // The work alone: our click in a running program against the system tool's run
    // less its run on empty input.
    auto core = [&](const char* ours, const char* theirs, const char* empty) {
        if (!reporter.times.count(ours) || !reporter.times.count(theirs) ||
            !reporter.times.count(empty))
            return;
        const double work = reporter.times[theirs] - reporter.times[empty];
        std::printf("%s / (%s - %s) = %.2f / %.2f = %.2f\n", ours, theirs, empty,
                    reporter.times[ours], work, reporter.times[ours] / work);
    };
    std::printf("the work alone:\n");
    core("BM_OstrelClick", "BM_Objcopy", "BM_ObjcopyEmpty");
    core("BM_PlevorinClick", "BM_GrepAndCopies", "BM_GrepAndCopiesEmpty");
    benchmark::Shutdown();
    return 0;
}
