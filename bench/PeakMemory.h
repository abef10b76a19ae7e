// Peak resident memory of a benchmark process, as Linux reports it.
#pragma once

#include <QByteArray>
#include <QFile>

namespace zrv::bench {

// Peak resident memory of the process since the last reset, in MB.
inline double peakMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts the next peak from the memory the process holds now.
inline void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace zrv::bench
