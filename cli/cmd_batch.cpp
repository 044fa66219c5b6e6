// kadrion-cli batch: one one-photo command over every picture of a folder.
//   batch [--jobs N] [--memory MB] [--format EXT] [--processes] -- COMMAND [OPTIONS…] IN_DIR OUT_DIR
// Each picture of IN_DIR (by extension, hidden files left out, not recursive) is
// given to COMMAND as `OPTIONS… IN OUT`, OUT being OUT_DIR/<same name> or the
// same base name with EXT. Outputs that already exist are skipped: every command
// writes through the safe writer, so an existing output is a complete one.
// N workers (default: the usable CPUs) take one photo at a time, so at most N
// pictures are in memory, and fewer when they do not fit in the memory budget
// (MemoryOption.h); the CPUs are split among the workers for each photo's rows.
// Commands registered as BatchRun::SameProcess run on worker threads through the
// same function as alone; the others, and all with --processes, run as one child
// kadrion-cli per photo. Either way each output is what the command alone writes.
#include "ChildRun.h"
#include "CliCommand.h"
#include "MemoryOption.h"
#include "platform/codec/PictureIO.h"
#include "platform/files/FileNames.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/RegularFile.h"
#include "platform/files/StaleTemporaries.h"
#include "platform/raster/Cpus.h"
#include "platform/raster/MemoryGate.h"
#include "platform/raster/Parallel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace cli {

namespace {

// Options end at "--" or at the command's name.
const ArgSpec kBatch{"batch",
                     {whole("jobs", 1, 256, 1).showing("N"), memoryOption(), text("format", "EXT"), flag("processes"),
                      positional("--"), positional("COMMAND"), positional("OPTIONS...").asOptional(),
                      positional("IN_DIR"), positional("OUT_DIR")},
                     {},
                     true};

const QString kFolderNotMade = QStringLiteral("Не удалось создать папку «%1»: %2");
const QString kNotAPhoto = QStringLiteral("%1: пропущено — %2");

struct BatchOptions {
    int jobs = 0;
    std::int64_t memoryBudget = 0; // bytes
    QString format;                // output extension without the dot; empty keeps the input's name
    bool processes = false;
    QString command;
    QStringList commandOptions;
    QString inDir, outDir;
};

struct Job {
    QString in, out;
};

struct Outcome {
    QString in;
    bool ok = false;
    QString message; // why it failed, in the command's own words
};

bool isWritableExtension(const QString &ext)
{
    const QString pattern = QStringLiteral("*.") + ext;
    for (const platform::FormatInfo &f : platform::pictureFormats())
        if (f.writable && f.patterns.contains(pattern, Qt::CaseInsensitive))
            return true;
    return false;
}

// Error text, or empty with `o` filled.
QString parseBatchArgs(const QStringList &args, BatchOptions &o)
{
    const Args a(args, kBatch);
    if (!a.error().isEmpty())
        return a.error();
    if (const QString unknown = a.unknownOption(); !unknown.isEmpty())
        return unknown;
    o.processes = a.has(QStringLiteral("processes"));
    o.jobs = a.has(QStringLiteral("jobs")) ? a.whole(QStringLiteral("jobs")) : platform::usableCpus();
    o.memoryBudget = memoryBudgetOption(a);
    if (!a.problems().isEmpty())
        return a.problems().first();
    if (a.has(QStringLiteral("format"))) {
        const QString v = a.value(QStringLiteral("format"));
        o.format = v.startsWith(QLatin1Char('.')) ? v.mid(1) : v;
        if (!isWritableExtension(o.format))
            return QStringLiteral("--format %1 is not a picture type that can be written").arg(v);
    }
    const QStringList &rest = a.positional();
    if (rest.size() < 3)
        return kBatch.usage();
    o.command = rest.first();
    o.commandOptions = rest.mid(1, rest.size() - 3);
    o.inDir = rest[rest.size() - 2];
    o.outDir = rest.last();
    return {};
}

// The output's name for an input: the same name, or the same base name with the new extension.
QString outputName(const QFileInfo &in, const QString &format)
{
    return format.isEmpty() ? in.fileName() : in.completeBaseName() + QLatin1Char('.') + format.toLower();
}

// What the command said on stderr, on one line; the exit code when it said nothing.
QString failureText(const QString &said, const QString &fallback)
{
    QStringList lines = said.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &l : lines)
        l = l.trimmed();
    lines.removeAll(QString());
    return lines.isEmpty() ? fallback : lines.join(QStringLiteral("; "));
}

Outcome runInProcess(const CommandEntry &entry, const QStringList &args)
{
    CapturedOutput captured;
    int code = 1;
    try {
        code = entry.run(args);
    } catch (const std::exception &e) {
        printError(QString::fromUtf8(e.what()));
        code = 1;
    }
    Outcome r;
    r.ok = code == 0;
    if (!r.ok)
        r.message = failureText(captured.err(), QStringLiteral("failed with exit code %1").arg(code));
    return r;
}

Outcome runChild(const QString &program, const QStringList &args)
{
    const ChildResult p = runChildProgram(program, args);
    Outcome r;
    if (!p.startError.isEmpty()) {
        r.message = p.startError;
        return r;
    }
    const QString said = QString::fromUtf8(p.err);
    if (p.crashed) {
        r.message = failureText(said, QStringLiteral("the command crashed"));
        return r;
    }
    r.ok = p.exitCode == 0;
    if (!r.ok)
        r.message = failureText(said, QStringLiteral("failed with exit code %1").arg(p.exitCode));
    return r;
}

QString clock(qint64 seconds)
{
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The line that a terminal sees rewritten in place: count, rate, time left.
class Progress {
public:
    explicit Progress(int total) : m_total(total), m_shown(::isatty(STDERR_FILENO) == 1) { m_clock.start(); }

    void update(int finished)
    {
        if (!m_shown)
            return;
        const double seconds = m_clock.elapsed() / 1000.0;
        const double rate = seconds > 0 ? finished / seconds : 0;
        QString line = QStringLiteral("%1/%2").arg(finished).arg(m_total);
        if (finished > 0 && seconds > 0.5) {
            line += QStringLiteral("  %1 photos/s").arg(rate, 0, 'f', rate < 10 ? 1 : 0);
            if (finished < m_total)
                line += QStringLiteral("  %1 left").arg(clock(qint64((m_total - finished) / rate + 0.5)));
        }
        std::fprintf(stderr, "\r\033[K%s", line.toUtf8().constData());
        std::fflush(stderr);
        m_visible = true;
    }
    // Takes the line away so that a message can be printed in its place.
    void clear()
    {
        if (m_visible) {
            std::fputs("\r\033[K", stderr);
            m_visible = false;
        }
    }

private:
    int m_total;
    bool m_shown;
    bool m_visible = false;
    QElapsedTimer m_clock;
};

int runBatch(const QStringList &args)
{
    BatchOptions o;
    if (const QString error = parseBatchArgs(args, o); !error.isEmpty()) {
        printError(error);
        return 2;
    }
    const auto command = commands().find(o.command);
    if (command == commands().end() || o.command == QLatin1String("batch")) {
        printError(QStringLiteral("unknown command for batch: %1").arg(o.command));
        return 2;
    }
    if (!platform::isFolder(o.inDir)) {
        printError(QStringLiteral("%1 is not a folder").arg(o.inDir));
        return 2;
    }
    if (const QString cause = platform::makeFolderPath(o.outDir); !cause.isEmpty()) {
        printError(kFolderNotMade.arg(platform::shownFileName(o.outDir), cause));
        return 1;
    }
    // What a killed earlier run left behind.
    platform::removeStaleTemporariesIn(o.outDir);
    // Into its own folder a batch would replace the photos it reads.
    if (platform::isSameFile(o.outDir, o.inDir)) {
        printError(QStringLiteral("the output folder must not be the input folder"));
        return 2;
    }

    const QDir outDir(o.outDir);
    std::vector<Job> jobs;
    std::vector<Outcome> early; // inputs refused before any work
    int skipped = 0;
    QHash<QString, QString> claimed; // output name -> the input that makes it
    QStringList notFiles;            // entries that cannot be read as photos, counted as skipped
    for (const platform::FolderEntry &e : platform::folderEntries(o.inDir)) {
        if (e.name.startsWith(QLatin1Char('.')))
            continue;
        const QFileInfo f(QDir(o.inDir).filePath(e.name));
        if (e.kind != platform::EntryKind::Regular) {
            notFiles << kNotAPhoto.arg(f.filePath(), platform::entrySkipReason(e.kind));
            continue;
        }
        if (!platform::isReadablePictureName(f.fileName()))
            continue;
        const QString name = outputName(f, o.format);
        if (const auto other = claimed.constFind(name); other != claimed.constEnd()) {
            early.push_back({f.filePath(), false, QStringLiteral("gives the same output %1 as %2").arg(name, *other)});
            continue;
        }
        claimed.insert(name, f.fileName());
        const QString out = outDir.filePath(name);
        if (platform::pathKind(out) != platform::PathKind::Missing) {
            ++skipped;
            continue;
        }
        jobs.push_back({f.filePath(), out});
    }

    const CommandEntry &entry = command->second;
    const bool sameProcess = entry.batch == BatchRun::SameProcess && !o.processes;
    const QString self = QCoreApplication::applicationFilePath(); // asked here: its first call caches, unlocked
    const int workers = std::max(1, std::min<int>(o.jobs, int(jobs.size())));
    const int cpus = platform::usableCpus();
    platform::MemoryGate memory(o.memoryBudget);

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Outcome> finished;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const std::int64_t bytes = batchJobBytes(jobs[i].in);
            const platform::MemoryGate::Ticket ticket(memory, bytes);
            // Rows of one picture spread beyond its share of the CPUs would only queue.
            const platform::RowShare share(platform::rowThreadsPerJob(cpus, workers, o.memoryBudget, bytes));
            const QStringList commandArgs = o.commandOptions + QStringList{jobs[i].in, jobs[i].out};
            Outcome r =
                sameProcess ? runInProcess(entry, commandArgs) : runChild(self, QStringList{o.command} + commandArgs);
            r.in = jobs[i].in;
            {
                const std::lock_guard lock(mutex);
                finished.push_back(std::move(r));
            }
            wake.notify_one();
        }
    };
    std::vector<std::thread> threads;
    if (!jobs.empty())
        for (int t = 0; t < workers; ++t)
            threads.emplace_back(work);

    Progress progress(int(jobs.size()));
    int done = 0, failed = 0, seen = 0;
    auto report = [&](const Outcome &r) {
        if (r.ok) {
            ++done;
            return;
        }
        ++failed;
        progress.clear();
        printError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(r.in), r.message));
    };
    for (const QString &line : notFiles)
        printError(line);
    skipped += int(notFiles.size());
    for (const Outcome &r : early)
        report(r);
    while (seen < int(jobs.size())) {
        std::deque<Outcome> batch;
        {
            std::unique_lock lock(mutex);
            wake.wait_for(lock, std::chrono::milliseconds(250), [&] { return !finished.empty(); });
            batch.swap(finished);
        }
        for (const Outcome &r : batch) {
            ++seen;
            report(r);
        }
        progress.update(seen);
    }
    for (std::thread &t : threads)
        t.join();
    progress.clear();
    printLine(QStringLiteral("done %1, skipped %2, failed %3").arg(done).arg(skipped).arg(failed));
    return failed == 0 ? 0 : 1;
}

// Children start their own application; commands run on threads here need
// the one this process makes for them.
CliApp batchApp(const QStringList &args)
{
    BatchOptions o;
    if (!parseBatchArgs(args, o).isEmpty())
        return CliApp::Core;
    const auto command = commands().find(o.command);
    if (command == commands().end() || command->first == QLatin1String("batch"))
        return CliApp::Core;
    const CommandEntry &entry = command->second;
    if (entry.batch != BatchRun::SameProcess || o.processes)
        return CliApp::Core;
    return appNeeded(entry, o.commandOptions + QStringList{o.inDir, o.outDir});
}

} // namespace

static CliCommand reg{kBatch, "a one-photo command over every picture of a folder", &runBatch, BatchRun::ChildProcess,
                      &batchApp};

} // namespace cli
