#pragma once
// A mark a start leaves in the settings folder until its window has shown. When the
// next start finds a mark whose process is gone, that start never got as far as a
// window (killed while it hung on a setting), so the window settings are not trusted.
#include <QString>

namespace shell {

inline const QString kStartMarkFile = QStringLiteral("Start.pid");
// How long after showing the window a start counts as done.
inline constexpr int kStartSettledMs = 1500;

class StartMark {
public:
    explicit StartMark(QString path) : m_path(std::move(path)) {}

    // True when an earlier start left its mark and is no longer running.
    bool earlierStartFailed() const;
    // Sets this process's mark; false when the folder cannot be written (the mark is then only lost help).
    bool set();
    // Removes the mark, when it is this process's.
    void clear();

private:
    QString m_path;
};

} // namespace shell
