#pragma once
// The main window's settings in Conf.ini (section "Base") and the recent list file.
// Values are compared exactly, letter case included: "left" is not "Left".
// This file only translates between the INI document and plain values; it does
// not touch any window. Conf.ini and Recent.lst live in platform::settingsPath().
#include "platform/files/ColorText.h"
#include "platform/files/IniFile.h"
#include "shell/PhotoDocument.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace shell {

inline const QString kConfFile = QStringLiteral("Conf.ini");
inline const QString kRecentFile = QStringLiteral("Recent.lst");
inline const QString kBaseSection = QStringLiteral("Base");
inline const QString kPrintSection = QStringLiteral("Print"); // the print window's choices
inline constexpr QSize kDesignedWindowSize{994, 771};

enum class StartWindow {
    Designed,  // the designed size centred on the desktop
    Maximized, // "Window" = "Max"
    Custom,    // "Window" = "Custom" with all four size keys valid
};

// What start-up applies, read from Conf.ini.
struct StartupSettings {
    StartWindow window = StartWindow::Designed;
    QPoint position;                            // Custom only: "Left", "Top"
    QSize size = kDesignedWindowSize;           // Custom only: "Width", "Height"
    std::optional<platform::SystemColor> color; // absent or not colour text: nullopt
    bool panelLeft = false;                     // only "Left" puts the panel on the left
    bool saveProp = true;                       // only "No" clears it
    std::optional<bool> skinsOn;                // "Yes" / "No"; anything else: engine default
    QString skin;                               // "Skin", as written
};

StartupSettings readStartupSettings(const platform::IniFile &ini);

// The undo history's memory: "UndoMemoryMB" in megabytes, 0 for one step. Absent
// or not a number: kDefaultUndoBudget, or a quarter of `physicalMemory` when that is less.
qint64 readUndoBudget(const platform::IniFile &ini, qint64 physicalMemory);
// The machine's memory in bytes; 0 when it cannot be told.
qint64 physicalMemoryBytes();

enum class WindowStateAtClose { Normal, Maximized, Minimized };

// What closing writes.
struct CloseSettings {
    WindowStateAtClose state = WindowStateAtClose::Normal;
    QPoint position; // frame position in the normal state
    QSize size;      // client size in the normal state
    platform::SystemColor color = 0;
    QString skin;
    bool panelLeft = false;
    bool saveProp = true;
    bool skinsOn = false;
};

// Writes the keys in the order "Window", "Left", "Top", "Width", "Height",
// "Color", "Skin", "Panel", "SaveProp", "Skinable"; existing keys keep their place.
// Maximised writes "Max" and leaves the four size keys as they were;
// minimised leaves "Window" and the size keys untouched.
void writeCloseSettings(platform::IniFile &ini, const CloseSettings &s);

// Recent.lst: at most kMaxRecent names, newest first.
inline constexpr int kMaxRecent = 9;
QStringList loadRecentList(const QString &path);
QString saveRecentList(const QString &path, const QStringList &names); // empty or error text

// Puts a name at the front of the list unless it is already there (exact
// comparison); keeps at most kMaxRecent names. Returns true when the list changed.
bool AddRecentPhoto(QStringList &list, const QString &fileName);

} // namespace shell
