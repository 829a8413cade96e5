// The record-file tools' cores side by side with the system tools that do the
// same work on the same files:
//  - the converter's two passes over a 512 KiB punch-memory dump in Intel HEX
//    against objcopy -I ihex -O binary;
//  - the checker's scan of ten files of 32767 4637 records against grep -c -v -E
//    with a pattern that accepts the same lines.
// The ratios ours/theirs are printed at the end.
#include "recordfiles/errdata.h"
#include "recordfiles/hexconvert.h"
#include "recordfiles/recordcheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace corvane::recordfiles;

// The grep pattern of a good 4637 line as the checker judges it: 23 characters,
// digits in the year, month, day, hour, minute and second in range; the line's CR
// and trailing blanks may follow.
const char* const kGood4637Pattern =
    "^.{11}[0-9]{2}(0[1-9]|1[0-2])([0-2][0-9]|3[01])([01][0-9]|2[0-3])[0-5][0-9][0-5][0-9] *\r?$";

struct Files {
    QTemporaryDir dir;
    QString hex;
    QStringList records;
    qint64 badLines = 0;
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

// Ten files of 32767 4637 lines; one line in 300 is bad in one way or another.
void writeRecordFiles(Files& files) {
    QRandomGenerator rng(4637);
    for (int f = 0; f < 10; ++f) {
        QByteArray bytes;
        for (int i = 0; i < 32767; ++i) {
            QByteArray line =
                "018" + QByteArray::number(rng.generate(), 16).toUpper().rightJustified(8, '0') +
                "06" + bcd(1 + rng.bounded(12)).toUpper() +
                QByteArray::number(rng.bounded(32)).rightJustified(2, '0') +
                QByteArray::number(rng.bounded(24)).rightJustified(2, '0') +
                QByteArray::number(rng.bounded(60)).rightJustified(2, '0') +
                QByteArray::number(rng.bounded(60)).rightJustified(2, '0');
            if (rng.bounded(300) == 0) {
                switch (rng.bounded(4)) {
                    case 0:
                        line.replace(21, 2, "60");
                        break;
                    case 1:
                        line.replace(13, 2, "13");
                        break;
                    case 2:
                        line.chop(1);
                        break;
                    default:
                        line = "乱码";
                }
                ++files.badLines;
            }
            if (i % 7 == 0) line += "  ";
            bytes += line + "\r\n";
        }
        const QString path = files.dir.filePath(QStringLiteral("kq%1.txt").arg(f));
        writeFile(path, bytes);
        files.records << path;
    }
}

Files& files() {
    static Files* f = [] {
        auto* made = new Files;
        made->hex = made->dir.filePath(QStringLiteral("dump.hex"));
        writeFile(made->hex, dumpHex());
        writeRecordFiles(*made);
        return made;
    }();
    return *f;
}

// Runs a program to its end, its output into a file. Not /dev/null: grep notices
// that and stops at the first match, as with -q.
void run(const std::vector<std::string>& args) {
    static const std::string output =
        files().dir.filePath(QStringLiteral("output.txt")).toStdString();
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
    // grep -c -v exits 1 when it counts no line; anything else is a fault.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) std::abort();
}

std::vector<std::string> grepArgs() {
    std::vector<std::string> args = {"grep", "-c", "-v", "-E", kGood4637Pattern};
    for (const QString& path : files().records) args.push_back(path.toStdString());
    return args;
}

void BM_OstrelPasses(benchmark::State& state) {
    const ErrData errData(kOstrelDigitScan);
    ConversionRequest request;
    request.sourcePath = files().hex;
    request.mode = recordMode(kTextRecord3789);
    request.machine = 18;
    request.folder = files().dir.path();
    request.time = QTime(12, 0, 0);
    qsizetype good = 0;
    for (auto _ : state) {
        ConversionResult result;
        convertHexFile(request, errData, result);
        good = result.list1.size();
        benchmark::DoNotOptimize(good);
    }
    state.counters["records"] = double(good);
}

void BM_Objcopy(benchmark::State& state) {
    const std::string in = files().hex.toStdString();
    const std::string out = files().dir.filePath(QStringLiteral("dump.bin")).toStdString();
    for (auto _ : state) run({"objcopy", "-I", "ihex", "-O", "binary", in, out});
}

void BM_PlevorinScan(benchmark::State& state) {
    const ErrData errData(kPlevorinDigitScan);
    qint64 bad = 0;
    for (auto _ : state) {
        bad = 0;
        for (const QString& path : files().records)
            bad += countBadLines(path, kTextRecord4637, errData).bad;
        benchmark::DoNotOptimize(bad);
    }
    if (bad != files().badLines) state.SkipWithError("the scan miscounted the bad lines");
    state.counters["bad"] = double(bad);
}

void BM_Grep(benchmark::State& state) {
    const std::vector<std::string> args = grepArgs();
    for (auto _ : state) run(args);
}

BENCHMARK(BM_OstrelPasses)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Objcopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlevorinScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Grep)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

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

// grep's own count must agree with the checker's before its time means anything.
qint64 grepBadLines() {
    std::string command = "LC_ALL=C grep -c -v -E '" + std::string(kGood4637Pattern) + "'";
    for (const QString& path : files().records) command += " '" + path.toStdString() + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    qint64 total = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        const char* colon = std::strrchr(line, ':');
        total += std::atoll(colon ? colon + 1 : line);
    }
    pclose(out);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    // The C locale is grep's fastest; the comparison is with grep at its best.
    setenv("LC_ALL", "C", 1);
    benchmark::Initialize(&argc, argv);
    const qint64 grepped = grepBadLines();
    std::printf("bad lines: generated %lld, grep counts %lld\n",
                static_cast<long long>(files().badLines), static_cast<long long>(grepped));
    if (grepped != files().badLines) {
        std::fprintf(stderr, "grep's pattern does not judge the lines as the checker does\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* theirs) {
        if (!reporter.times.count(ours) || !reporter.times.count(theirs)) return;
        std::printf("%s / %s = %.2f\n", ours, theirs,
                    reporter.times[ours] / reporter.times[theirs]);
    };
    ratio("BM_OstrelPasses", "BM_Objcopy");
    ratio("BM_PlevorinScan", "BM_Grep");
    benchmark::Shutdown();
    return 0;
}
