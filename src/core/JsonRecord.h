#pragma once
// Reading and writing the store's records as JSON text: members by field name in declaration order,
// compact. The writer streams straight into a string and the reader pulls straight into the records, so
// a save of a long game costs no document tree. A member missing from a text reads as empty (its default),
// unknown members are skipped, and a value of the wrong kind fails the read with RecordReadError.
//
// A record takes part by listing its fields once, in declaration order; that one list feeds the writer
// and the reader (and the save's streaming writer):
//
//   struct BenchmarkProduct {
//       int company = -1; int id = 0; int score = 0;
//       static constexpr auto Fields() {
//           return std::tuple{Field{"company", &BenchmarkProduct::company}, Field{"id", &BenchmarkProduct::id},
//                             Field{"score", &BenchmarkProduct::score}};
//       }
//   };
//
// Value types with a form of their own (dictionaries, colours) provide Write(JsonWriter&, const T&) and
// Read(JsonReader&, T&) instead. ToJsonText / FromJsonText work for both.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class RecordReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject() { Separate(); out_ += '{'; comma_ = false; }
    void EndObject() { out_ += '}'; comma_ = true; }
    void BeginArray() { Separate(); out_ += '['; comma_ = false; }
    void EndArray() { out_ += ']'; comma_ = true; }
    // A member name (a field name of ours, so nothing in it needs escaping); the member's value follows.
    void Key(std::string_view name) {
        Separate();
        out_ += '"';
        out_.append(name);
        out_ += "\":";
        comma_ = false;
    }

    void Int(std::int64_t value) {
        Separate();
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
        comma_ = true;
    }
    void Float(float value);  // the fewest digits that read back as the same float; NaN and infinity as null
    void Bool(bool value);
    void String(std::string_view text);  // invalid UTF-8 is replaced rather than failing the whole save
    void Null();
    // A value already in its JSON form (a record's text kept from an earlier write).
    void Raw(std::string_view json) {
        Separate();
        out_.append(json);
        comma_ = true;
    }

private:
    void Separate() {
        if (comma_) out_ += ',';
    }
    std::string& out_;
    bool comma_ = false;
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Calls onMember(name) for each member; onMember must read (or Skip) the member's value.
    template <typename F>
    void Object(F&& onMember) {
        Expect('{', "an object");
        if (Peek() == '}') {
            ++pos_;
            return;
        }
        while (true) {
            std::string_view name = KeyName();
            Expect(':', "':'");
            onMember(name);
            char c = Next();
            if (c == '}') return;
            if (c != ',') Fail("',' or '}'");
        }
    }

    // Calls onItem() for each element; onItem must read (or Skip) the element.
    template <typename F>
    void Array(F&& onItem) {
        Expect('[', "an array");
        if (Peek() == ']') {
            ++pos_;
            return;
        }
        while (true) {
            onItem();
            char c = Next();
            if (c == ']') return;
            if (c != ',') Fail("',' or ']'");
        }
    }

    // True (and the null consumed) when the next value is null.
    bool Null();
    std::int64_t Long();
    int Int();
    float Float();  // null reads as 0
    bool Bool();
    std::string String();
    void Skip();
    // Nothing but white space may follow the root value.
    void End();

    [[noreturn]] void Fail(std::string_view expected) const;

    char Peek() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    char Next() {
        char c = Peek();
        if (pos_ < text_.size()) ++pos_;
        return c;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    void Expect(char c, std::string_view what);
    std::string_view KeyName();
    void StringInto(std::string& out);
    double Number();

    std::string_view text_;
    size_t pos_ = 0;
    int skipDepth_ = 0;
    std::string keyBuffer_;
};

// ---- Plain values and arrays ---------------------------------------------------------------------------
inline void Write(JsonWriter& w, int value) { w.Int(value); }
inline void Write(JsonWriter& w, std::int64_t value) { w.Int(value); }
inline void Write(JsonWriter& w, float value) { w.Float(value); }
inline void Write(JsonWriter& w, bool value) { w.Bool(value); }
inline void Write(JsonWriter& w, const std::string& value) { w.String(value); }
inline void Read(JsonReader& r, int& value) { value = r.Int(); }
inline void Read(JsonReader& r, std::int64_t& value) { value = r.Long(); }
inline void Read(JsonReader& r, float& value) { value = r.Float(); }
inline void Read(JsonReader& r, bool& value) { value = r.Bool(); }
inline void Read(JsonReader& r, std::string& value) {
    if (!r.Null()) value = r.String();
}

template <typename T>
void Write(JsonWriter& w, const std::vector<T>& values) {
    w.BeginArray();
    for (const auto& value : values) Write(w, value);
    w.EndArray();
}
inline void Write(JsonWriter& w, const std::vector<bool>& values) {
    w.BeginArray();
    for (bool value : values) w.Bool(value);
    w.EndArray();
}

template <typename T>
void Read(JsonReader& r, std::vector<T>& values) {
    values.clear();
    if (r.Null()) return;
    if constexpr (std::is_arithmetic_v<T>) {
        // Numbers gather in a reused buffer, so each array is allocated once at its final size.
        static thread_local std::vector<T> scratch;
        scratch.clear();
        r.Array([&] {
            scratch.emplace_back();
            Read(r, scratch.back());
        });
        values.assign(scratch.begin(), scratch.end());
    } else {
        r.Array([&] {
            values.emplace_back();
            Read(r, values.back());
        });
    }
}

// ---- Records by field list -----------------------------------------------------------------------------
// One member of a record's JSON form: its name and the field it maps to. An always-empty field is written
// as its empty value whatever it holds and skipped when read (a list the game keeps only for its form).
enum class FieldUse { ReadWrite, AlwaysEmpty };

template <typename T, typename M>
struct Field {
    using Record = T;
    using Member = M;
    constexpr Field(std::string_view fieldName, M T::*fieldMember, FieldUse fieldUse = FieldUse::ReadWrite)
        : name(fieldName), member(fieldMember), use(fieldUse) {}
    std::string_view name;
    M T::*member;
    FieldUse use;
};

template <typename F>
void WriteFieldValue(JsonWriter& w, const typename F::Record& record, const F& field) {
    if (field.use == FieldUse::AlwaysEmpty) Write(w, typename F::Member{});
    else Write(w, record.*(field.member));
}

template <typename T>
concept FieldRecord = std::is_class_v<T> && requires { T::Fields(); };

// Writes the record's fields in order. `substitute(field)` may write a field's value itself (and answer
// true): the save's streaming writer puts the live lists in place of the record's copies this way.
template <FieldRecord T, typename Substitute>
void WriteFields(JsonWriter& w, const T& record, Substitute&& substitute) {
    static constexpr auto fields = T::Fields();  // names and members fixed at compile time
    w.BeginObject();
    std::apply(
        [&](const auto&... field) {
            ((w.Key(field.name), substitute(field) || (WriteFieldValue(w, record, field), true)), ...);
        },
        fields);
    w.EndObject();
}

template <FieldRecord T>
void Write(JsonWriter& w, const T& record) {
    WriteFields(w, record, [](const auto&) { return false; });
}

// Starts from a default record; a missing member stays at its default, unknown ones are skipped.
template <FieldRecord T>
void Read(JsonReader& r, T& record) {
    static constexpr auto fields = T::Fields();
    record = T{};
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        const bool known = std::apply(
            [&](const auto&... field) {
                return ((field.use == FieldUse::ReadWrite && name == field.name && (Read(r, record.*(field.member)), true)) || ...);
            },
            fields);
        if (!known) r.Skip();
    });
}

// nlohmann's ordered document, for records written with to_json / from_json instead of Write / Read.
// The store's records convert to and from it through their text form (fine for occasional use).
using OrderedJson = nlohmann::ordered_json;

namespace json_record {

// A float written with the fewest digits that read back as the same single-precision value.
double FloatToJson(float value);
// Numbers read as floats; null (how a NaN or infinity is written) reads as 0.
float FloatFromJson(const OrderedJson& value);
void RequireObject(const OrderedJson& json, std::string_view what);

// Reads member `name` into `out`; leaves `out` as it is when the member is missing or null.
template <typename T>
void Read(const OrderedJson& json, const char* name, T& out) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    it->get_to(out);
}
inline void Read(const OrderedJson& json, const char* name, float& out) {
    auto it = json.find(name);
    if (it == json.end()) return;
    out = FloatFromJson(*it);
}

// Compact text; invalid UTF-8 in strings is replaced rather than failing.
std::string Dump(const OrderedJson& json);
// Parses a text; throws nlohmann::json::exception when it is not JSON.
OrderedJson Parse(std::string_view text);

}  // namespace json_record

template <typename T>
concept DirectJsonRecord = std::is_class_v<T> && requires(JsonWriter& w, JsonReader& r, const T& in, T& out) {
    Write(w, in);
    Read(r, out);
};

// Text form of any record: the direct path for records with Write / Read, nlohmann's for the others.
template <typename T>
std::string ToJsonText(const T& record) {
    if constexpr (DirectJsonRecord<T>) {
        std::string text;
        JsonWriter writer(text);
        Write(writer, record);
        return text;
    } else {
        OrderedJson json = record;
        return json_record::Dump(json);
    }
}

template <typename T>
T FromJsonText(std::string_view text) {
    T record{};
    if constexpr (DirectJsonRecord<T>) {
        JsonReader reader(text);
        Read(reader, record);
        reader.End();
    } else {
        json_record::Parse(text).get_to(record);
    }
    return record;
}

template <DirectJsonRecord T>
void to_json(OrderedJson& json, const T& record) {
    json = OrderedJson::parse(ToJsonText(record));
}

template <DirectJsonRecord T>
void from_json(const OrderedJson& json, T& record) {
    record = FromJsonText<T>(json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
}
