// Reading broken settings at start-up: a 30 MB value in Conf.ini and a recent
// list of 10 000 lines must not make the window late (goal: well under a second).
#include "platform/files/IniFile.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir::tempPath() + QStringLiteral("/kadrion-bench-") + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

void BM_StartupSettingsWithHugeValue(benchmark::State &state)
{
    const QString conf = writeFile(QStringLiteral("Conf.ini"),
                                   "[Base]\r\nPanel=Left\r\nColor=" + QByteArray(30 * 1024 * 1024, '7') + "\r\n");
    for (auto _ : state) {
        const platform::IniFile ini(conf);
        benchmark::DoNotOptimize(shell::readStartupSettings(ini));
    }
    QFile::remove(conf);
}
BENCHMARK(BM_StartupSettingsWithHugeValue)->Unit(benchmark::kMillisecond);

void BM_RecentListOfTenThousandLines(benchmark::State &state)
{
    QByteArray b;
    for (int i = 0; i < 10000; ++i)
        b += "/nowhere/photo" + QByteArray::number(i) + ".jpg\r\n";
    const QString list = writeFile(QStringLiteral("Recent.lst"), b);
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::loadRecentList(list));
    QFile::remove(list);
}
BENCHMARK(BM_RecentListOfTenThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
