// Reads a written workbook back before it may replace a file: every part of
// the zip container inflated to its end with its size and checksum compared,
// and every XML part ending with its root element's closing tag. The writer
// zips its scratch files as they are, so a sheet cut short by a full disk
// still makes a valid zip; only the XML shows it.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zrv {

// Throws ExportError with a Czech text naming the part that is short or
// unreadable; `shown` is the file's name as the user knows it.
void verifyXlsx(const QString& path, const QString& shown);

// One part of the file, whole; nullopt when it is missing or unreadable.
std::optional<QByteArray> readXlsxPart(const QString& path, const QString& name);

}  // namespace zrv
