/*
 * Turns marked-up UTF-8 text into placed pieces, then draws those pieces into one bitmap. Parse
 * splits the text into styled spans, Tokenise cuts them into words, spaces and newlines with a
 * face chosen for each character, and LayoutAt breaks and aligns lines at one font size. LayoutAll
 * runs LayoutAt once, or repeatedly for best fit, and KeepVisible trims the finished result.
 * Render then works from the pieces alone, at a pixel size of its own. Two process-wide tables are
 * shared and used without a lock: the inline icons, whose slot numbers are stored in the pieces,
 * and the measured widths.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/FontLibrary.h"
#include "engine/Png.h"
#include "engine/Resources.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

// One registered mark. A slot's position plus one is the icon number that runs and pieces carry,
// so slots are emptied or refilled but never erased or reordered.
struct InlineIcon {
    char32_t mark = 0;
    std::string path;
    std::optional<Bitmap> picture;  // loaded on first use
    // Set at the first lookup even if loading fails, so a missing picture costs one attempt and
    // not one per character.
    bool tried = false;
};

std::vector<InlineIcon>& Icons() {
    static std::vector<InlineIcon> icons;
    return icons;
}

// The icon number (1-based) of `c`, or 0 when it is no mark or its picture is missing.
int IconOf(char32_t c) {
    // The first slot with this mark decides the answer. The picture is loaded here, during layout,
    // and Render relies on that because it loads nothing itself.
    auto& icons = Icons();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        InlineIcon& icon = icons[i];
        if (icon.mark != c) continue;
        if (!icon.tried) {
            icon.tried = true;
            if (auto bytes = Resources::LoadBytes(icon.path, {".png"})) icon.picture = Png::Decode(*bytes);
        }
        return icon.picture ? static_cast<int>(i) + 1 : 0;
    }
    return 0;
}

// An icon's square side and the gaps around it, in the units of a font of size `px`.
float IconSide(Font* font, int px) { return std::round(static_cast<float>(font->Ascent(px)) * 0.78f); }
// At least one unit, so small sizes keep a gap: size 14 gives 0.84, rounded to 1, and size 40
// gives 2.4, rounded to 2.
float IconGap(int px) { return std::max(1.0f, std::round(static_cast<float>(px) * 0.06f)); }

// The icon's picture scaled to `side` pixels (an area average, so small sizes stay clean).
Bitmap ScaledIcon(const Bitmap& source, int side) {
    Bitmap out;
    // The side is at least one pixel. An empty source gives a fully transparent square of the
    // requested size.
    out.width = out.height = std::max(1, side);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    if (source.Empty()) return out;
    const float sx = static_cast<float>(source.width) / out.width, sy = static_cast<float>(source.height) / out.height;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Each output pixel averages a half-open box of source pixels. Scaling 10 columns to 4
            // gives sx = 2.5 and the boxes 0-2, 2-5, 5-7 and 7-10, with no column skipped or used
            // twice. The x0 + 1 keeps a box at least one pixel wide when the picture is enlarged.
            const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int yy = y0; yy < std::min(y1, source.height); ++yy)
                for (int xx = x0; xx < std::min(x1, source.width); ++xx, ++n) {
                    const std::uint8_t* p = &source.rgba[(static_cast<std::size_t>(yy) * source.width + xx) * 4];
                    // Weighted by alpha, so the transparent rim adds no dark fringe.
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * (p[3] / 255.0f);
                    sum[3] += p[3];
                }
            if (n == 0) continue;
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            const float a = sum[3] / n;
            // Divides the alpha weighting out again. One opaque pixel of value 200 beside a
            // transparent one gives sum 200, n 2 and a 127.5, so the colour returns to 200 while
            // the alpha is halved. Fully transparent pixels become white rather than black.
            for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(a > 0 ? std::clamp(sum[k] / n * 255.0f / a, 0.0f, 255.0f) : 255);
            o[3] = static_cast<std::uint8_t>(std::lround(a));
        }
    return out;
}

// A stretch of text under one set of tags. No colour means the label's own colour applies.
struct Span {
    std::string text;
    std::optional<Color> colour;
    bool bold = false;
};

// The match is exact and case-sensitive. An unknown name gives nothing, which makes Parse leave
// the whole tag in the text.
std::optional<Color> NamedColour(std::string_view name) {
    struct Named { const char* name; Color c; };
    static const Named names[] = {{"white", Color::White()}, {"black", Color::Black()}, {"red", {1, 0, 0, 1}},
                                  {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},   {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& n : names)
        if (name == n.name) return n.c;
    return std::nullopt;
}

// "<color=...>" at `i`: the colour and the length of the tag.
std::optional<std::pair<Color, std::size_t>> ColourTag(std::string_view s, std::size_t i) {
    constexpr std::string_view open = "<color=";
    if (s.substr(i, open.size()) != open) return std::nullopt;
    std::size_t j = i + open.size();
    const bool quoted = j < s.size() && s[j] == '"';
    if (quoted) ++j;
    // The value is read up to a quote, a '>' or 16 characters. A longer value stops on some other
    // character and fails the checks below, so a stray "<color=" never scans far ahead.
    const std::size_t start = j;
    while (j < s.size() && s[j] != '"' && s[j] != '>' && j - start < 16) ++j;
    const std::string_view value = s.substr(start, j - start);
    if (quoted) {
        if (j >= s.size() || s[j] != '"') return std::nullopt;
        ++j;
    }
    if (j >= s.size() || s[j] != '>') return std::nullopt;
    std::optional<Color> c = !value.empty() && value[0] == '#' ? Color::FromHex(value) : NamedColour(value);
    if (!c) return std::nullopt;
    // The length counts from '<' through '>': for <color="red"> the index j ends at i + 12, giving
    // 13.
    return std::make_pair(*c, j + 1 - i);
}

// Returns at least one span, which may be empty. A closing tag with nothing open stays as literal
// text, and an unclosed tag applies to the end. "a<b>b</b>c" gives three spans, with only the
// middle one bold.
std::vector<Span> Parse(std::string_view s, bool rich) {
    std::vector<Span> spans(1);
    if (!rich) {
        spans[0].text = std::string(s);
        return spans;
    }
    // A stack, so closing an inner colour brings the outer one back. Bold needs only a depth
    // count.
    std::vector<Color> colours;
    int bold = 0;
    auto restyle = [&] {
        Span next;
        if (!colours.empty()) next.colour = colours.back();
        next.bold = bold > 0;
        // Tags that follow each other directly restyle the same empty span instead of leaving
        // empty ones between them.
        if (spans.back().text.empty()) spans.back() = next;
        else spans.push_back(next);
    };
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            if (auto tag = ColourTag(s, i)) {
                colours.push_back(tag->first);
                restyle();
                i += tag->second;
                continue;
            }
            if (s.substr(i, 8) == "</color>" && !colours.empty()) {
                colours.pop_back();
                restyle();
                i += 8;
                continue;
            }
            if (s.substr(i, 3) == "<b>") {
                ++bold;
                restyle();
                i += 3;
                continue;
            }
            if (s.substr(i, 4) == "</b>" && bold > 0) {
                --bold;
                restyle();
                i += 4;
                continue;
            }
        }
        // Copying byte by byte keeps UTF-8 intact, because '<' is never a byte inside a multi-byte
        // character.
        spans.back().text.push_back(s[i]);
        ++i;
    }
    return spans;
}

// Neighbouring characters that share face, script and colour, or a single icon. The width stays 0
// until LayoutAt measures it for a size.
struct Run {
    std::string text;
    Font* font = nullptr;
    Script script = Script::Latin;
    std::optional<Color> colour;
    float width = 0;
    int icon = 0;
};

// The unit of line breaking: a line may break between words but not inside one. A word written in
// two colours is one token with two runs, so it stays together.
struct Token {
    enum Kind { Word, Space, Newline } kind = Word;
    std::vector<Run> runs;
    float width = 0;
};

std::unordered_map<std::string, int>& WidthCache() {
    static std::unordered_map<std::string, int> cache;
    return cache;
}

// Looks up a width before shaping, which makes the repeated layouts of a best-fit search cheap.
int MeasureCached(Font* font, std::string_view text, int px, Script script) {
    // Newline tokens carry an empty run with no font. LayoutAt measures them like the others, and
    // they count as zero here.
    if (!font || text.empty()) return 0;
    std::string key;
    key.reserve(text.size() + 24);
    // Font address, size and script form a prefix of fixed length, so different combinations
    // cannot produce the same key. Because the address stands for the font, an entry is meaningful
    // only while that font lives.
    key.append(reinterpret_cast<const char*>(&font), sizeof(font));
    key.append(reinterpret_cast<const char*>(&px), sizeof(px));
    key.push_back(static_cast<char>(script));
    key.append(text);
    auto& cache = WidthCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() > 200000) cache.clear();  // bounded: long sessions see endless new strings
    const int w = font->Measure(text, px, script);
    cache.emplace(std::move(key), w);
    return w;
}

// Icons never merge, even two equal ones side by side, so each keeps its own square and counts as
// one visible character.
bool SameStyle(const Run& a, const Run& b) {
    return a.icon == 0 && b.icon == 0 && a.font == b.font && a.script == b.script && a.colour == b.colour;
}

float RunWidth(const Run& r, int px) {
    if (r.icon) return IconSide(r.font, px) + 2 * IconGap(px);
    return static_cast<float>(MeasureCached(r.font, r.text, px, r.script));
}

// Independent of the font size: only faces and break points are decided here. An unknown family
// gives no tokens.
std::vector<Token> Tokenise(const std::vector<Span>& spans, const std::string& familyName, bool icons) {
    FontLibrary& lib = FontLibrary::Instance();
    const FontLibrary::Family* regular = lib.Get(familyName);
    const FontLibrary::Family* boldFamily = nullptr;
    std::vector<Token> tokens;
    if (!regular) return tokens;
    Script context = Script::Latin;
    // Extends the last token when the kind matches and no new one is demanded, and extends its
    // last run when the style matches too. Newlines always get their own token, so blank lines are
    // not lost.
    auto append = [&](Token::Kind kind, bool newToken, std::string_view bytes, Font* font, Script script, const std::optional<Color>& colour,
                      int icon = 0) {
        if (newToken || tokens.empty() || tokens.back().kind != kind || kind == Token::Newline) tokens.push_back(Token{kind, {}, 0});
        auto& runs = tokens.back().runs;
        Run r{std::string(bytes), font, script, colour, 0, icon};
        if (!runs.empty() && SameStyle(runs.back(), r)) runs.back().text.append(bytes);
        else runs.push_back(std::move(r));
    };
    for (const Span& span : spans) {
        const FontLibrary::Family* family = regular;
        if (span.bold) {
            // Looked up only when a bold span appears. Without a bold family the text falls back
            // to the regular one.
            if (!boldFamily) boldFamily = lib.Get(familyName + " Bold");
            if (boldFamily) family = boldFamily;
        }
        const std::string& s = span.text;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t start = i;
            const char32_t c = NextCodepoint(s, i);
            const std::string_view bytes(s.data() + start, i - start);
            // Dropped, so "\r\n" counts as one line break.
            if (c == '\r') continue;
            if (c == '\n') {
                append(Token::Newline, true, "", nullptr, context, span.colour);
                continue;
            }
            Script script = ScriptOf(c);
            // Characters without a script of their own take the script of the text before them,
            // even across spans, which keeps them in the same run. Text that starts with such
            // characters counts as Latin.
            if (script == Script::Common) script = context;
            else context = script;
            Font* font = lib.FaceFor(*family, c, script);
            if (const int icon = icons ? IconOf(c) : 0) {
                // Part of the word it is written in ("25^" never breaks before its mark).
                append(Token::Word, false, bytes, family->latin.get(), script, span.colour, icon);
                continue;
            }
            if (c == ' ' || c == '\t' || c == 0x3000) {
                append(Token::Space, false, c == '\t' ? std::string_view("    ") : bytes, font, script, span.colour);
            } else if (ScriptOf(c) == Script::Han) {
                append(Token::Word, true, bytes, font, script, span.colour);  // a line may break around any Chinese character
                // Letters that follow are appended with newToken false and would otherwise join
                // the Chinese character's token.
                tokens.push_back(Token{Token::Space, {}, 0});               // zero-width break point
            } else {
                append(Token::Word, false, bytes, font, script, span.colour);
            }
        }
    }
    return tokens;
}

struct Line {
    std::vector<Run> runs;
    float width = 0;
};

// Lays out at one fixed size in three passes: fill lines greedily, place their pieces from the
// top-left corner, then shift them for the alignment. An unknown family gives a result without
// pieces.
TextLayoutResult LayoutAt(const std::vector<Span>& spans, const TextSettings& st, int px, float W, float H) {
    TextLayoutResult result;
    result.fontSize = px;
    std::vector<Token> tokens = Tokenise(spans, st.font, st.inlineIcons);
    const FontLibrary::Family* family = FontLibrary::Instance().Get(st.font);
    if (!family) return result;
    Font* primary = family->latin.get();

    for (Token& t : tokens) {
        t.width = 0;
        for (Run& r : t.runs) {
            r.width = RunWidth(r, px);
            t.width += r.width;
        }
    }

    std::vector<Line> lines(1);
    // Spaces wait here until the next word shows whether they stay on the line or vanish at a
    // wrap. The pointers refer into tokens, which must not grow or move during this loop.
    std::vector<const Token*> pending;
    // Tells a line begun by wrapping from one begun by the writer's newline.
    bool wrappedLine = false;
    auto place = [&](const Token& t) {
        for (const Run& r : t.runs) {
            auto& runs = lines.back().runs;
            if (!runs.empty() && SameStyle(runs.back(), r)) {
                runs.back().text += r.text;
                runs.back().width += r.width;
            } else {
                runs.push_back(r);
            }
        }
        lines.back().width += t.width;
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Newline) {
            lines.emplace_back();
            // Spaces before a newline are discarded, so they do not shift centred or right-aligned
            // lines.
            pending.clear();
            wrappedLine = false;
            continue;
        }
        if (t.kind == Token::Space) {
            pending.push_back(&t);
            continue;
        }
        float spaces = 0;
        for (const Token* p : pending) spaces += p->width;
        const bool lineEmpty = lines.back().runs.empty();
        // With W = 100, a line of 60, a space of 5 and a word of 40 make 105, so the word moves
        // down. A word wider than W is not split: on an empty line it is placed anyway and runs
        // over. The 0.01 absorbs rounding in the summed widths.
        if (st.wrap && !lineEmpty && lines.back().width + spaces + t.width > W + 0.01f) {
            lines.emplace_back();
            pending.clear();
            wrappedLine = true;
        }
        // Spaces at the start of a wrapped line are dropped; the writer's own indentation is kept.
        if (!(lines.back().runs.empty() && wrappedLine))
            for (const Token* p : pending) place(*p);
        pending.clear();
        place(t);
    }
    // Trailing spaces of the last line still count when nothing follows them.
    for (const Token* p : pending) place(*p);

    // Measure each merged run again: shaping across a whole run differs slightly from word sums.
    float y = 0;
    // A line's range of indexes in result.pieces, kept so that the alignment pass can move the
    // line as a whole.
    struct Placed { std::size_t first, count; float width, top, advance; };
    std::vector<Placed> placed;
    for (Line& line : lines) {
        float ascent = 0, advance = 0;
        // A blank line has no run to take its height from, so the family's Latin face supplies it.
        // Empty text therefore still measures one line high.
        if (line.runs.empty()) {
            advance = static_cast<float>(primary->LineSkip(px));
        }
        line.width = 0;
        for (Run& r : line.runs) {
            r.width = RunWidth(r, px);
            line.width += r.width;
            // The tallest ascent sets the shared baseline. With ascents 20 and 15, the second run
            // starts 5 units lower and both stand on y + 20.
            ascent = std::max(ascent, static_cast<float>(r.font->Ascent(px)));
            advance = std::max(advance, static_cast<float>(r.font->LineSkip(px)));
        }
        advance *= st.lineSpacing;
        // The first line that does not fit ends the layout, later ones included. With H = 40 and
        // an advance of 19, two lines reach 38 and stay, while a third would reach 57.
        if (st.truncateVertical && y + advance > H + 0.5f) break;
        Placed p{result.pieces.size(), line.runs.size(), line.width, y, advance};
        float x = 0;
        for (Run& r : line.runs) {
            TextPiece piece;
            piece.font = r.font;
            piece.script = r.script;
            piece.colour = r.colour;
            piece.x = x;
            piece.y = y + ascent - static_cast<float>(r.font->Ascent(px));
            piece.width = r.width;
            piece.height = static_cast<float>(r.font->Height(px));
            if (r.icon) {
                // A square on the baseline, between its gaps.
                const float side = IconSide(r.font, px);
                piece.icon = r.icon;
                piece.x = x + IconGap(px);
                piece.y = y + ascent - side;
                piece.width = piece.height = side;
            }
            piece.text = std::move(r.text);
            // Moves on by the full run width, which for an icon includes both gaps although the
            // piece itself is only the square.
            x += r.width;
            result.pieces.push_back(std::move(piece));
        }
        placed.push_back(p);
        result.width = std::max(result.width, line.width);
        y += advance;
    }
    result.lineCount = static_cast<int>(placed.size());
    result.height = y;
    result.fits = result.height <= H + 0.5f && result.width <= W + 0.5f;

    // Relies on TextAnchor being declared row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
    // gives hx = 1, and the integer division 5 / 3 = 1 gives vy = 0.5.
    const int a = static_cast<int>(st.alignment);
    const float hx = (a % 3) * 0.5f, vy = (a / 3) * 0.5f;
    // Negative when the text is taller than the box, so middle alignment overflows equally at top
    // and bottom.
    const float blockY = (H - result.height) * vy;
    // Works by piece index, so it has to run before the blank pieces are erased below.
    for (const Placed& p : placed) {
        const float dx = (W - p.width) * hx;
        for (std::size_t i = p.first; i < p.first + p.count; ++i) {
            result.pieces[i].x += dx;
            result.pieces[i].y += blockY;
        }
    }
    // Drop pieces that are only whitespace: nothing to draw.
    std::erase_if(result.pieces, [](const TextPiece& piece) {
        return piece.text.find_first_not_of(" \t") == std::string::npos;
    });
    return result;
}

}  // namespace

namespace {

// Keeps the first `visible` characters of the laid-out pieces (an icon counts as one).
void KeepVisible(TextLayoutResult& result, int visible) {
    // Negative means no limit. The count runs over code points in the remaining pieces, so
    // newlines and spaces left out at a wrap use none of it. For "Hello\nworld", 7 keeps "Hello"
    // and "wo".
    if (visible < 0) return;
    std::size_t left = static_cast<std::size_t>(visible);
    std::size_t kept = 0;
    for (; kept < result.pieces.size() && left > 0; ++kept) {
        TextPiece& piece = result.pieces[kept];
        if (piece.icon) {
            --left;
            continue;
        }
        std::size_t i = 0;
        while (i < piece.text.size() && left > 0) {
            NextCodepoint(piece.text, i);
            --left;
        }
        if (i < piece.text.size()) {
            // i stands on a character boundary here, so the cut never splits a UTF-8 sequence. The
            // piece keeps its position and width, and the shown part does not move as more
            // appears.
            piece.text.resize(i);
            ++kept;
            break;
        }
    }
    result.pieces.resize(kept);
}

// The text is parsed once and the spans are reused for each size tried.
TextLayoutResult LayoutAll(std::string_view text, const TextSettings& st, float width, float height) {
    const std::vector<Span> spans = Parse(text, st.richText);
    if (!st.bestFit) return LayoutAt(spans, st, std::max(1, st.fontSize), width, height);
    // The range never turns out empty: a minimum above the maximum collapses it to the maximum,
    // and sizes below 1 are raised to 1.
    int lo = std::max(1, std::min(st.minSize, st.maxSize)), hi = std::max(lo, st.maxSize);
    auto fits = [&](const TextLayoutResult& r) { return st.fitWidthOnly ? r.width <= width + 0.5f : r.fits; };
    TextLayoutResult best = LayoutAt(spans, st, lo, width, height);
    // When even the smallest size does not fit, it is used anyway and the text overflows.
    if (!fits(best)) return best;
    // Fitting shrinks as the size grows, so a binary search finds the largest size that fits.
    while (lo < hi) {
        // Rounds up so the range always shrinks: with lo = 10 and hi = 11, rounding down would try
        // 10 again for ever. Throughout the search, best is the layout at lo and sizes above hi
        // are ruled out.
        const int mid = (lo + hi + 1) / 2;
        TextLayoutResult r = LayoutAt(spans, st, mid, width, height);
        if (fits(r)) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& st, float width, float height) {
    TextLayoutResult result = LayoutAll(text, st, width, height);
    // Trimming comes last, so line breaks, best-fit size, width and height are those of the whole
    // text.
    KeepVisible(result, st.visibleCharacters);
    return result;
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
    TextSettings st = settings;
    // Written newlines still break the text, so the result is the width of its widest line.
    st.wrap = false;
    st.bestFit = false;
    st.truncateVertical = false;
    st.alignment = TextAnchor::UpperLeft;
    return Layout(text, st, 1e6f, 1e6f).width;
}

float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
    // Wrapping stays as the settings have it. With it off, only written newlines add lines and the
    // width has no effect on the height.
    TextSettings st = settings;
    st.bestFit = false;
    st.truncateVertical = false;
    st.alignment = TextAnchor::UpperLeft;
    return Layout(text, st, width, 1e6f).height;
}

std::string TextLayout::StripTags(std::string_view text) {
    std::string out;
    // Uses the same parser as layout, so a tag that would be shown as text, such as an unmatched
    // closing one, stays in the result.
    for (const Span& s : Parse(text, true)) out += s.text;
    return out;
}

TextLayout::Rendered TextLayout::Render(const TextLayoutResult& layout, float scale) {
    Rendered out;
    if (scale <= 0) scale = 1;
    // Glyphs are drawn at the final pixel size instead of being stretched: size 14 at scale 1.5 is
    // drawn at 21 pixels.
    const int px = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    std::vector<Bitmap> parts;
    parts.reserve(layout.pieces.size());
    for (const TextPiece& p : layout.pieces) {
        // The icon table may have changed since the layout was made. If the slot is now empty or
        // its new picture is not loaded yet, the mark is drawn as an ordinary character.
        if (p.icon > 0 && static_cast<std::size_t>(p.icon) <= Icons().size() && Icons()[p.icon - 1].picture)
            parts.push_back(ScaledIcon(*Icons()[p.icon - 1].picture, static_cast<int>(std::lround(p.width * scale))));
        else
            parts.push_back(p.font ? p.font->Render(p.text, px, p.script) : Bitmap{});
    }
    // places stays parallel to layout.pieces: a piece without a picture still has its entry.
    out.places.resize(parts.size());
    // Pieces stack in columns no taller than GPUs take textures, with a clear row and column
    // between them so filtering never bleeds one into another.
    constexpr int kMaxColumn = 4096;
    struct Spot { int x, y; };
    std::vector<Spot> spots(parts.size());
    int columnX = 0, columnWidth = 0, y = 0, w = 0, h = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Bitmap& b = parts[i];
        // The y > 0 test lets a piece taller than the limit take a column of its own instead of
        // leaving an empty one before it. Heights 3000, 1000 and 200 put the first two in one
        // column, and the third starts the next.
        if (y > 0 && y + b.height > kMaxColumn) {
            columnX += columnWidth + 1;
            columnWidth = 0;
            y = 0;
        }
        spots[i] = {columnX, y};
        y += b.height + 1;
        columnWidth = std::max(columnWidth, b.width);
        w = std::max(w, columnX + b.width);
        h = std::max(h, y);
    }
    if (w == 0 || h == 0) return out;
    out.bitmap.width = w;
    out.bitmap.height = h;
    // Zero fill makes the gaps between pieces transparent.
    out.bitmap.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Bitmap& b = parts[i];
        const Spot at = spots[i];
        // Copied row by row, because a row of the shared bitmap is usually wider than a row of the
        // piece.
        for (int row = 0; row < b.height; ++row)
            std::memcpy(&out.bitmap.rgba[(static_cast<std::size_t>(at.y + row) * w + at.x) * 4], &b.rgba[static_cast<std::size_t>(row) * b.width * 4],
                        static_cast<std::size_t>(b.width) * 4);
        // Texture coordinates are fractions of the whole bitmap, and the size is divided by scale
        // to return to layout units: 42 pixels at scale 2 cover 21 units.
        out.places[i] = {static_cast<float>(at.x) / w, static_cast<float>(at.y) / h, static_cast<float>(at.x + b.width) / w,
                         static_cast<float>(at.y + b.height) / h, b.width / scale, b.height / scale};
    }
    return out;
}

// Has to run before a font's address can be taken by another font, or old widths would be found
// for the new one.
void TextLayout::ClearCache() { WidthCache().clear(); }

// Registering a known mark again refills its slot, and the new picture is loaded at the next
// layout that meets it. A removed mark that comes back gets a new slot at the end, because its old
// one no longer holds the mark.
void TextLayout::SetInlineIcon(char32_t mark, std::string resourcePath) {
    auto& icons = Icons();
    for (auto it = icons.begin(); it != icons.end(); ++it)
        if (it->mark == mark) {
            if (resourcePath.empty()) {
                // Numbers stay stable for layouts made earlier: the slot is only emptied.
                *it = InlineIcon{};
            } else {
                *it = InlineIcon{mark, std::move(resourcePath), std::nullopt, false};
            }
            return;
        }
    if (!resourcePath.empty()) icons.push_back(InlineIcon{mark, std::move(resourcePath), std::nullopt, false});
}

}  // namespace engine
