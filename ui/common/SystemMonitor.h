#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What About's "System Info..." starts: a program that shows what the machine holds.
namespace numbrio {

// The system monitors looked for, in order of preference.
const QStringList& SystemMonitorNames();

// The first system monitor installed in folders, or on the PATH when none are given;
// empty when there is none.
QString FindSystemMonitor(const QStringList& folders = {});

// Starts program in a process of its own, not waiting for it; whether it started.
using ProgramStarter = std::function<bool(const QString& program)>;
// The real one: the program is started directly, never through a shell.
bool StartDetached(const QString& program);

} // namespace numbrio
