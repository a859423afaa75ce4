/*
 * Collects the port names the system reports, each name once, and sorts them with numeric
 * collation so runs of digits compare by value.
 */
#include "gui/platform/serial_ports.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <algorithm>

namespace quillon::gui {

QStringList List_COM_Ports() {
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!names.contains(info.portName()))
            names << info.portName();
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

}  // namespace quillon::gui
