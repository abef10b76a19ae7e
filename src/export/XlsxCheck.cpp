/*
 * Reads a written xlsx file back as a zip container to confirm it was stored whole. Zip finds the
 * end record, lists the parts from the central directory, and inflates one part at a time with
 * zlib, checking its length and CRC-32 against the directory. verifyXlsx reads every part this
 * way, keeping only its first and last 512 bytes. For XML parts it also checks that the root
 * element is closed, and any failure throws an ExportError naming the file and the part.
 * readXlsxPart uses the same reader to return one part whole, or nothing on any failure. open()
 * has to run before entries() or read().
 */
#include "export/XlsxCheck.h"

#include "export/Workbook.h"

#include <zlib.h>
#include <QDir>
#include <QFile>

#include <cstring>
#include <functional>
#include <vector>

namespace zrv {

namespace {

// Little-endian fields of the zip headers.
uint32_t u16(const char* p) { return uint8_t(p[0]) | uint8_t(p[1]) << 8; }
uint32_t u32(const char* p) { return u16(p) | u16(p + 2) << 16; }

// method 0 is stored and 8 is deflated, packed is the compressed size, and local is the offset of
// the part's local header.
struct Entry {
    QString name;
    uint32_t method = 0, crc = 0, packed = 0, size = 0, local = 0;
};

// Why a part or the whole container cannot be read; empty when it can.
using Fault = QString;

class Zip {
public:
    explicit Zip(const QString& path) : file_(path) {}

    Fault open() {
        if (!file_.open(QIODevice::ReadOnly)) return QStringLiteral("zapsaný soubor nelze otevřít");
        // The end record stands in the last 22 bytes plus a comment of at
        // most 65,535 bytes.
        const qint64 size = file_.size();
        // For a file shorter than 22 + 65,535 bytes the search starts at byte 0.
        const qint64 from = std::max<qint64>(0, size - 22 - 65535);
        file_.seek(from);
        const QByteArray tail = file_.read(size - from);
        qsizetype at = -1;
        // Scanning backwards from the last place a 22-byte record fits finds the record nearest
        // the end; a tail shorter than 22 bytes skips the loop and reports the record missing.
        for (qsizetype i = tail.size() - 22; i >= 0; --i)
            if (u32(tail.constData() + i) == 0x06054b50) {
                at = i;
                break;
            }
        if (at < 0) return QStringLiteral("chybí závěr obsahu souboru");
        const char* end = tail.constData() + at;
        const uint32_t count = u16(end + 10), dirSize = u32(end + 12), dirAt = u32(end + 16);
        // The sum is taken in 64 bits so that a large offset plus size cannot wrap.
        if (qint64(dirAt) + dirSize > size) return QStringLiteral("obsah souboru ukazuje mimo soubor");
        file_.seek(dirAt);
        const QByteArray dir = file_.read(dirSize);
        qsizetype p = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // Each central header has 46 fixed bytes followed by the name, extra and comment; its
            // bounds are checked against the bytes read before any field is used.
            if (p + 46 > dir.size() || u32(dir.constData() + p) != 0x02014b50)
                return QStringLiteral("obsah souboru je poškozený");
            const char* h = dir.constData() + p;
            Entry e;
            e.method = u16(h + 10);
            e.crc = u32(h + 16);
            e.packed = u32(h + 20);
            e.size = u32(h + 24);
            const uint32_t nameLen = u16(h + 28), extraLen = u16(h + 30), commentLen = u16(h + 32);
            e.local = u32(h + 42);
            if (p + 46 + nameLen > dir.size()) return QStringLiteral("obsah souboru je poškozený");
            e.name = QString::fromUtf8(h + 46, nameLen);
            entries_.push_back(e);
            p += 46 + nameLen + extraLen + commentLen;
        }
        return {};
    }

    const std::vector<Entry>& entries() const { return entries_; }

    // Inflates one part to its end, handing the bytes on as they come.
    Fault read(const Entry& e, const std::function<void(const char*, size_t)>& sink) {
        char local[30];
        if (!file_.seek(e.local) || file_.read(local, 30) != 30 || u32(local) != 0x04034b50)
            return QStringLiteral("chybí záhlaví");
        // The data starts after the local header's own name and extra lengths, at 26 and 28, which
        // can differ from the central ones.
        if (!file_.seek(qint64(e.local) + 30 + u16(local + 26) + u16(local + 28))) return QStringLiteral("je zkrácená");
        if (e.method != 0 && e.method != Z_DEFLATED) return QStringLiteral("má neznámou kompresi");
        z_stream z{};
        // Negative window bits select raw deflate, since a zip part carries no zlib header.
        if (e.method == Z_DEFLATED && inflateInit2(&z, -MAX_WBITS) != Z_OK) return QStringLiteral("nelze rozbalit");
        std::vector<char> in(1 << 16), out(1 << 16);
        uLong crc = crc32(0, nullptr, 0);
        uint64_t produced = 0, left = e.packed;
        // A stored empty part needs no read at all.
        bool ended = e.method == 0 && left == 0;
        Fault fault;
        while (!ended && fault.isEmpty()) {
            // Never reads past the part's packed bytes into the next part; a short or failed read
            // means the file is truncated.
            const qint64 got = file_.read(in.data(), qint64(std::min<uint64_t>(left, in.size())));
            if (got <= 0) {
                fault = QStringLiteral("je zkrácená");
                break;
            }
            left -= uint64_t(got);
            if (e.method == 0) {
                crc = crc32(crc, reinterpret_cast<const Bytef*>(in.data()), uInt(got));
                produced += uint64_t(got);
                sink(in.data(), size_t(got));
                ended = left == 0;
                continue;
            }
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = uInt(got);
            // Inflation goes on while the output buffer came back full, since more may be pending,
            // or input remains; Z_BUF_ERROR only means no progress with these buffers.
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                const int rc = inflate(&z, Z_NO_FLUSH);
                const size_t n = out.size() - z.avail_out;
                crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data()), uInt(n));
                produced += n;
                sink(out.data(), n);
                if (rc == Z_STREAM_END) {
                    ended = true;
                    break;
                }
                if (rc != Z_OK && rc != Z_BUF_ERROR) {
                    fault = QStringLiteral("je poškozená");
                    break;
                }
            } while (z.avail_out == 0 || z.avail_in > 0);
            // All packed bytes used without reaching the stream end means the data stops early.
            if (!ended && left == 0 && fault.isEmpty()) fault = QStringLiteral("je zkrácená");
        }
        if (e.method == Z_DEFLATED) inflateEnd(&z);
        if (!fault.isEmpty()) return fault;
        // Both checks cover the whole output, so the length and CRC-32 must match the central
        // directory.
        if (produced != e.size) return QStringLiteral("má jinou délku, než uvádí obsah");
        if (crc != e.crc) return QStringLiteral("má chybný kontrolní součet");
        return {};
    }

private:
    QFile file_;
    std::vector<Entry> entries_;
};

// Relationship parts (.rels) are XML as well.
bool isXml(const QString& name) {
    return name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"));
}

// The first element's name, after the declaration, processing instructions
// and comments; empty when the start holds none.
QByteArray rootName(const QByteArray& head) {
    qsizetype p = 0;
    while (true) {
        p = head.indexOf('<', p);
        // A name that runs to the end of the kept bytes is reported as empty rather than cut
        // short.
        if (p < 0 || p + 1 >= head.size()) return {};
        if (head[p + 1] == '?' || head[p + 1] == '!') {
            p = head.indexOf('>', p);
            if (p < 0) return {};
            continue;
        }
        qsizetype e = p + 1;
        while (e < head.size() && !std::strchr(" \t\r\n/>", head[e]))
            ++e;
        return e < head.size() ? head.mid(p + 1, e - p - 1) : QByteArray();
    }
}

// Whether an XML text, of which the start and the end are given, ends its
// root element.
bool xmlComplete(const QByteArray& head, QByteArray tail) {
    const QByteArray root = rootName(head);
    if (root.isEmpty()) return false;
    // Trailing blanks after the closing tag are ignored.
    while (!tail.isEmpty() && std::strchr(" \t\r\n", tail.back()))
        tail.chop(1);
    if (tail.endsWith("</" + root + ">")) return true;
    // A root that closes itself is the whole text.
    const qsizetype start = head.indexOf("<" + root);
    const qsizetype close = head.indexOf('>', start);
    // Example: for the 4-byte text "<x/>" the start and the end are both "<x/>", '>' stands at 3
    // and '/' at 2, so the text counts as complete.
    return close > 0 && head[close - 1] == '/' && tail.endsWith("/>") && head.size() == tail.size();
}

}  // namespace

void verifyXlsx(const QString& path, const QString& shown) {
    // An empty part name marks a fault of the whole container; the path is shown with the system's
    // separators.
    const auto failed = [&](const QString& part, const Fault& fault) {
        const QString what = part.isEmpty() ? fault : QStringLiteral("část „%1“ sešitu %2").arg(part, fault);
        return ExportError(QStringLiteral("Sešit %1 se nepodařilo zapsat celý: %2. Na disku je asi málo místa "
                                          "nebo je soubor větší, než systém dovolí.")
                               .arg(QDir::toNativeSeparators(shown), what));
    };
    Zip zip(path);
    if (Fault f = zip.open(); !f.isEmpty()) throw failed(QString(), f);
    if (zip.entries().empty()) throw failed(QString(), QStringLiteral("soubor nemá žádnou část"));
    for (const Entry& e : zip.entries()) {
        // Only 512 bytes from each end are kept, so the memory per part stays the same however
        // large the part is.
        constexpr size_t kKeep = 512;
        QByteArray head, tail;
        size_t total = 0;
        const Fault f = zip.read(e, [&](const char* data, size_t n) {
            if (head.size() < qsizetype(kKeep))
                head.append(data, qsizetype(std::min<size_t>(n, kKeep - size_t(head.size()))));
            // The last bytes seen, at most kKeep of them.
            if (n >= kKeep) {
                // A chunk of 512 bytes or more replaces the tail outright. A smaller one is
                // appended and the front trimmed: 500 kept plus 100 new gives 600, less 88, back
                // to 512.
                tail = QByteArray(data + n - kKeep, kKeep);
            } else {
                tail.append(data, qsizetype(n));
                if (tail.size() > qsizetype(kKeep)) tail.remove(0, tail.size() - qsizetype(kKeep));
            }
            // The total is given in the message when an XML part ends early.
            total += n;
        });
        if (!f.isEmpty()) throw failed(e.name, f);
        if (isXml(e.name) && !xmlComplete(head, tail))
            throw failed(e.name, QStringLiteral("končí uprostřed textu (%1 bajtů)").arg(total));
    }
}

// Returns the first part whose name matches exactly, fully in memory; it gives nullopt when the
// container cannot be opened, the part is absent, or its read faults on length or checksum.
std::optional<QByteArray> readXlsxPart(const QString& path, const QString& name) {
    Zip zip(path);
    if (!zip.open().isEmpty()) return std::nullopt;
    for (const Entry& e : zip.entries())
        if (e.name == name) {
            QByteArray whole;
            if (!zip.read(e, [&](const char* d, size_t n) { whole.append(d, qsizetype(n)); }).isEmpty())
                return std::nullopt;
            return whole;
        }
    return std::nullopt;
}

}  // namespace zrv
