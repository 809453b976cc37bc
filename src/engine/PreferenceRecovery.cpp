/*
 * Recovers preference rows from an SQLite file and its write-ahead log by reading raw pages,
 * without following the table's tree. Read settles on a page size and passes both buffers to
 * ReadWith, which maps page numbers to bytes, lays the committed log frames over them and tries
 * each page as a table leaf. Every cell found passes through Payload and then Record, and what
 * does not fit is dropped. The page map points into the two buffers, so they must outlive it.
 */
#include "engine/PreferenceRecovery.h"

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

namespace engine {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{1} << 30;  // far above any save, far below trouble

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps what could be read when the file ends early or a read fails part way.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 4100 & 4099 is
// not.
bool ValidPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// SQLite's variable-length integer: 1 to 9 bytes, big-endian, 7 bits per byte and 8 in the ninth.
bool Varint(const std::uint8_t* p, const std::uint8_t* end, std::uint64_t& value, const std::uint8_t*& next) {
    // For example, 0x81 0x00 gives 1, then 1 * 128 + 0 = 128. Callers pass one pointer as both p
    // and next; that works because p is a copy and next is written only on success.
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end) return false;
        if (i == 8) {
            value = (value << 8) | p[i];
            next = p + 9;
            return true;
        }
        value = (value << 7) | (p[i] & 0x7f);
        if ((p[i] & 0x80) == 0) {
            next = p + i + 1;
            return true;
        }
    }
    return false;
}

// The pages of the file as SQLite would see them: the main file, overlaid by the committed frames of its log.
struct Pages {
    std::uint32_t size = 0;
    // The page size without the reserved bytes at its end; cells and overflow data must stop here.
    std::uint32_t usable = 0;
    std::map<std::uint32_t, const std::uint8_t*> page;  // page number (from 1) -> its bytes

    const std::uint8_t* At(std::uint32_t number) const {
        auto it = page.find(number);
        return it == page.end() ? nullptr : it->second;
    }
};

// Frames of the write-ahead log up to its last commit; frames of an older generation or after a torn
// write fail the running checksum and end the log there.
void OverlayLog(const Bytes& wal, std::uint32_t pageSize, Pages& pages) {
    if (wal.size() < 32) return;
    const std::uint32_t magic = Be32(&wal[0]);
    if (magic != 0x377f0682 && magic != 0x377f0683) return;
    // The magic selects the byte order of the words being summed only; the header fields are
    // big-endian either way.
    const bool bigEndian = magic == 0x377f0683;
    if (Be32(&wal[8]) != pageSize) return;
    auto word = [&](const std::uint8_t* p) {
        return bigEndian ? Be32(p) : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    };
    std::uint32_t s0 = 0, s1 = 0;
    // The sum runs on from the header through every frame, so one damaged frame invalidates all
    // that follow. Starting from zero, the words 1 and 2 give s0 = 1 and s1 = 3. Unsigned
    // wrap-around is part of the algorithm.
    auto sum = [&](const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            s0 += word(p + i) + s1;
            s1 += word(p + i + 4) + s0;
        }
    };
    sum(&wal[0], 24);
    if (s0 != Be32(&wal[24]) || s1 != Be32(&wal[28])) return;
    const std::uint8_t* salt = &wal[16];

    // Pages wait here until a commit frame; whatever is still waiting at the end belongs to an
    // unfinished transaction and is left out. A later copy of a page replaces an earlier one.
    std::map<std::uint32_t, const std::uint8_t*> pending;
    const std::size_t frameSize = 24 + static_cast<std::size_t>(pageSize);
    for (std::size_t at = 32; at + frameSize <= wal.size(); at += frameSize) {
        const std::uint8_t* frame = &wal[at];
        // The salts change when the log restarts, so other salts mark frames left from before.
        if (std::memcmp(frame + 8, salt, 8) != 0) break;
        // Only the first 8 header bytes and the page are summed; the salts and the checksum itself
        // are not.
        sum(frame, 8);
        sum(frame + 24, pageSize);
        if (s0 != Be32(frame + 16) || s1 != Be32(frame + 20)) break;
        const std::uint32_t number = Be32(frame);
        if (number == 0) break;
        pending[number] = frame + 24;
        if (Be32(frame + 4) != 0) {  // a commit frame: everything up to here is part of the database
            for (const auto& [n, p] : pending) pages.page[n] = p;
            pending.clear();
        }
    }
}

struct Reader {
    const Pages& pages;
    std::map<std::string, PreferenceRecovery::Row> byKey;
    int keyless = 0;
    int rowsSeen = 0;

    // The payload of one table-leaf cell, following its overflow chain; false when the chain is broken.
    bool Payload(const std::uint8_t* cell, const std::uint8_t* pageEnd, std::uint64_t& rowid, Bytes& out) const {
        std::uint64_t size = 0;
        const std::uint8_t* p = cell;
        if (!Varint(p, pageEnd, size, p) || !Varint(p, pageEnd, rowid, p)) return false;
        const std::uint64_t u = pages.usable;
        if (size > (std::uint64_t{1} << 31)) return false;
        // Works out how much of the payload lies in the cell itself. With 4096 usable bytes
        // maxLocal is 4061 and minLocal 489; a payload of 5000 gives k = 489 + 4511 % 4092 = 908,
        // which leaves 4092 bytes, exactly one overflow page.
        const std::uint64_t maxLocal = u - 35;
        std::uint64_t local = size;
        if (size > maxLocal) {
            const std::uint64_t minLocal = ((u - 12) * 32 / 255) - 23;
            const std::uint64_t k = minLocal + ((size - minLocal) % (u - 4));
            local = k <= maxLocal ? k : minLocal;
        }
        if (p + local > pageEnd) return false;
        out.assign(p, p + local);
        if (local == size) return true;
        // When the payload overflows, the 4 bytes after the local part name the first overflow
        // page.
        if (p + local + 4 > pageEnd) return false;
        std::uint32_t next = Be32(p + local);
        std::set<std::uint32_t> seen;
        while (out.size() < size) {
            const std::uint8_t* overflow = next ? pages.At(next) : nullptr;
            // Page 0, a page not in the map or one already visited breaks the chain; the set keeps
            // a looping chain from being followed round.
            if (!overflow || !seen.insert(next).second) return false;
            // Each overflow page starts with the 4-byte number of the next, which leaves usable -
            // 4 bytes for data.
            const std::uint64_t take = std::min<std::uint64_t>(u - 4, size - out.size());
            out.insert(out.end(), overflow + 4, overflow + 4 + take);
            next = Be32(overflow);
        }
        return next == 0;  // the chain's last page points nowhere; anything else is a damaged page
    }

    // A record of our four columns: key text, kind 0..2, text or NULL, number or NULL.
    void Record(const Bytes& payload, std::uint64_t rowid) {
        const std::uint8_t* begin = payload.data();
        const std::uint8_t* end = begin + payload.size();
        std::uint64_t headerSize = 0;
        const std::uint8_t* p = begin;
        // The header size includes its own varint, so the body starts at begin + headerSize.
        if (!Varint(p, end, headerSize, p) || headerSize > payload.size()) return;
        std::vector<std::uint64_t> types;
        while (p < begin + headerSize) {
            std::uint64_t t = 0;
            if (!Varint(p, begin + headerSize, t, p)) return;
            types.push_back(t);
        }
        if (types.size() != 4) return;
        const std::uint8_t* body = begin + headerSize;
        struct Field {
            bool null = false, isText = false, isInt = false, isReal = false;
            std::string text;
            std::int64_t integer = 0;
            double real = 0;
        };
        Field fields[4];
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t t = types[static_cast<std::size_t>(i)];
            Field& f = fields[i];
            // Indexed by serial type: types 5 and 6 are 6 and 8 bytes wide, not 5 and 6.
            static const int intBytes[] = {0, 1, 2, 3, 4, 6, 8};
            if (t == 0) {
                f.null = true;
            } else if (t >= 1 && t <= 6) {
                const int n = intBytes[t];
                if (body + n > end) return;
                std::uint64_t v = 0;
                for (int b = 0; b < n; ++b) v = (v << 8) | body[b];
                // The single byte 0xFE becomes -2 this way. Eight-byte values are excluded since
                // they need no extension and a shift by 64 is undefined.
                if (n < 8 && (body[0] & 0x80)) v |= ~std::uint64_t{0} << (8 * n);  // sign extension
                f.isInt = true;
                f.integer = static_cast<std::int64_t>(v);
                body += n;
            } else if (t == 7) {
                if (body + 8 > end) return;
                std::uint64_t v = 0;
                for (int b = 0; b < 8; ++b) v = (v << 8) | body[b];
                std::memcpy(&f.real, &v, sizeof v);
                f.isReal = true;
                body += 8;
            } else if (t == 8 || t == 9) {
                // Types 8 and 9 stand for the constants 0 and 1 and take no bytes in the body.
                f.isInt = true;
                f.integer = t == 9 ? 1 : 0;
            } else if (t >= 13 && (t & 1)) {
                // Odd types from 13 on are text: type 23 means 5 bytes. Comparing lengths rather
                // than pointers keeps a huge n from overflowing.
                const std::uint64_t n = (t - 13) / 2;
                if (n > static_cast<std::uint64_t>(end - body)) return;
                f.isText = true;
                f.text.assign(reinterpret_cast<const char*>(body), static_cast<std::size_t>(n));
                body += n;
            } else {
                return;  // a blob or a reserved type: not one of our rows
            }
        }
        // Pages are read without knowing their table, so the column types are the test of whether
        // a record is a preference row.
        if (!fields[1].isInt || fields[1].integer < 0 || fields[1].integer > 2) return;
        if (!(fields[2].null || fields[2].isText) || fields[3].isText) return;
        if (fields[0].null) {
            // Without its key a row cannot be matched to a preference, so it is only counted.
            ++keyless;
            return;
        }
        if (!fields[0].isText) return;
        PreferenceRecovery::Row row;
        row.key = fields[0].text;
        row.kind = static_cast<int>(fields[1].integer);
        row.text = fields[2].text;
        // A NULL number also passes as an integer, with the value 0.
        row.numberIsInteger = !fields[3].isReal;
        row.integer = fields[3].integer;
        row.real = fields[3].isReal ? fields[3].real : static_cast<double>(fields[3].integer);
        row.rowid = static_cast<std::int64_t>(rowid);
        ++rowsSeen;
        // With equal rowids, the copy found first stays.
        auto it = byKey.find(row.key);
        // A replaced row gets a new, higher rowid; an older copy may linger on a freed page.
        if (it == byKey.end() || it->second.rowid < row.rowid) byKey[row.key] = std::move(row);
    }

    void Leaf(std::uint32_t number, const std::uint8_t* page) {
        // Page 1 begins with the 100-byte file header. Cell offsets still count from the start of
        // the page, not from the page header.
        const std::uint32_t headerAt = number == 1 ? 100 : 0;
        const std::uint8_t* header = page + headerAt;
        // 0x0D marks a table leaf, the one page type that holds whole rows.
        if (header[0] != 0x0D) return;
        const std::uint16_t cells = Be16(header + 3);
        const std::uint8_t* pageEnd = page + pages.usable;
        // The 8-byte page header and the 2-byte offset of each cell must fit before any offset is
        // read.
        if (headerAt + 8 + 2u * cells > pages.usable) return;
        for (std::uint16_t i = 0; i < cells; ++i) {
            const std::uint16_t offset = Be16(header + 8 + 2 * i);
            // A bad offset costs this cell alone; the other cells are still read.
            if (offset < headerAt + 8 || offset >= pages.usable) continue;
            std::uint64_t rowid = 0;
            Bytes payload;
            if (Payload(page + offset, pageEnd, rowid, payload)) Record(payload, rowid);
        }
    }
};

PreferenceRecovery::Result ReadWith(const Bytes& main, const Bytes& wal, std::uint32_t pageSize, std::uint32_t reserved) {
    Pages pages;
    pages.size = pageSize;
    pages.usable = pageSize - reserved;
    // Pages count from 1, and an incomplete page at the end of the file is left out.
    for (std::size_t at = 0, n = 1; at + pageSize <= main.size(); at += pageSize, ++n)
        pages.page[static_cast<std::uint32_t>(n)] = &main[at];
    // Must follow the loop above, so that committed log pages replace the older ones of the main
    // file.
    OverlayLog(wal, pageSize, pages);
    Reader reader{pages, {}, 0, 0};
    for (const auto& [number, page] : pages.page) reader.Leaf(number, page);
    PreferenceRecovery::Result result;
    // The map hands the rows over in key order.
    for (auto& [key, row] : reader.byKey) result.rows.push_back(std::move(row));
    result.keylessRows = reader.keyless;
    return result;
}

}  // namespace

PreferenceRecovery::Result PreferenceRecovery::Read(const std::filesystem::path& file) {
    // A missing file counts as empty, since the log alone may still hold complete pages.
    const Bytes main = ReadFile(file).value_or(Bytes{});
    std::filesystem::path walPath = file;
    walPath += "-wal";
    const Bytes wal = ReadFile(walPath).value_or(Bytes{});
    if (main.empty() && wal.empty()) return {};

    // The header names the page size; when the header itself is damaged, each size is tried.
    std::uint32_t declared = 0, reserved = 0;
    if (main.size() >= 100 && std::memcmp(main.data(), "SQLite format 3", 16) == 0) {
        // 65536 does not fit into the two-byte field, so the format stores it as 1.
        declared = Be16(&main[16]) == 1 ? 65536u : Be16(&main[16]);
        reserved = main[20];
    }
    // The limit on the reserved bytes leaves at least 257 usable even in a 512-byte page, so the
    // subtractions in Payload cannot wrap.
    if (ValidPageSize(declared) && reserved < declared / 2) return ReadWith(main, wal, declared, reserved);
    // Next choice is the page size in the log's header, taking no bytes as reserved.
    if (wal.size() >= 32 && ValidPageSize(Be32(&wal[8]))) return ReadWith(main, wal, Be32(&wal[8]), 0);
    Result best;
    for (std::uint32_t size = 512; size <= 65536; size *= 2) {
        Result attempt = ReadWith(main, wal, size, 0);
        // The size that yields the most rows wins, and a tie keeps the smaller size. If no size
        // yields a row, the result stays empty, keyless count included.
        if (attempt.rows.size() > best.rows.size()) best = std::move(attempt);
    }
    return best;
}

}  // namespace engine
