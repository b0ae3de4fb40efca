/*
 * Turns UTF-8 text into positioned, styled runs and rasterises them through SDL_ttf. Layout parses
 * the text into spans, splits them into words with a face chosen per character, fills lines up to
 * the width limit, sets baselines and aligns the block in its box; autoSize repeats this in a
 * binary search over sizes. Drawing takes a finished layout, fetches each run's white texture from
 * a least-recently-used cache and tints it. Impl holds fonts and cache and does no locking for
 * them, so public methods lock mutex_ before touching it and must not call one another while
 * holding it.
 */
#include "platform/engine/render/TextRenderer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/render/RichText.h"
#include "platform/engine/render/Utf8.h"

namespace engine {

namespace {

// Must equal the number of FontFace values, since a face cast to int indexes Impl::files.
constexpr int kFaceCount = 3;
// Failed opens count towards this limit too, because Font stores them as null entries.
constexpr size_t kMaxOpenFonts = 96;
constexpr float kFitSlack = 0.5f;  // pixels of rounding tolerated when testing a fit

struct FontFile {
    std::string path;
    int index = 0;
};

// Asks fontconfig for the closest installed match, so the file may belong to another family than
// the pattern names. Gives nullopt when the pattern does not parse, nothing matches or the match
// has no file.
std::optional<FontFile> FindFont(const char* pattern) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return std::nullopt;
    // FcFontMatch expects a pattern completed by both substitutions, so these calls must come
    // before it.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FontFile f;
        // The string belongs to match, so it is copied before FcPatternDestroy frees it.
        f.path = reinterpret_cast<const char*>(file);
        // One collection file can hold several fonts; the index picks the matched one, or the
        // first when none is given.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &f.index) != FcResultMatch) f.index = 0;
        found = f;
    }
    FcPatternDestroy(match);
    return found;
}

bool IsHangul(char32_t c) { return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF); }

// Scripts written without spaces: a line may break before any of these characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation never starts a line; it stays with what it closes.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kClosers = U"!),.:;?]}\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF09\u300D\u300F\u3011\u30FC\u3005\u309D\u309E\u30FD\u30FE\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7";
    return kClosers.find(c) != std::u32string_view::npos;
}

bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Rounds to whole pixels before clamping: 15.5 gives 16, 0.2 gives 1 and 900 gives 512.
int ClampSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 512); }

// Tests bytes, so the multi-byte space U+3000 does not count, while an empty string does.
bool AllSpaces(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A stretch of one word from a single span in a single face, so one font can measure it. span
// indexes the StyledSpan vector the word was split from, which must stay unchanged while pieces
// are in use.
struct Piece {
    std::string text;
    int span = 0;
    FontFace face = FontFace::Latin;
    bool space = false;
    float width = 0;
};

// The unit of line filling: the pieces of a Text word stay on one line unless the word alone is
// wider than the limit. A Newline has no pieces, and width is the sum of the piece widths.
struct Word {
    enum Kind { Text, Space, Newline } kind = Text;
    std::vector<Piece> pieces;
    float width = 0;
};

}  // namespace

// State behind the public class. The caller must hold TextRenderer's mutex_, since even lookups
// here may open fonts or reorder the cache.
struct TextRenderer::Impl {
    struct Metrics {
        float ascent = 0, lineSkip = 0;
    };
    // position points at this run's key in order. List iterators survive splicing, so it stays
    // valid until the entry is evicted.
    struct CacheEntry {
        std::shared_ptr<Texture> texture;
        std::list<std::string>::iterator position;
        size_t bytes = 0;
    };

    // True when TTF_Init succeeded, so the destructor owes a matching TTF_Quit.
    bool ttf = false;
    std::optional<FontFile> files[kFaceCount];
    // Keyed by face, size and weight as packed in Font; a null value records a failed open.
    std::unordered_map<uint64_t, TTF_Font*> fonts;
    std::unordered_map<char32_t, bool> latinHas;  // per code point: the Latin font draws it
    std::list<std::string> order;  // most recently used first
    // Holds exactly the keys listed in order; cachedBytes is the sum of their bytes fields.
    std::unordered_map<std::string, CacheEntry> runs;
    size_t cachedBytes = 0, maxRuns = 1024, maxBytes = size_t{64} << 20;

    Impl() {
        ttf = TTF_Init() == 0;
        if (!ttf) {
            Log::Errorf("[Text] Font engine did not start: {}", TTF_GetError());
            return;
        }
        FindFonts();
        for (int f = 0; f < kFaceCount; ++f) {
            if (!files[f]) Log::Warningf("[Text] No font found for face {}", f);
        }
        // Opens the same font that Ready tests and FaceFor queries, so a failure is logged at
        // start-up.
        if (!Font(FontFace::Latin, 16, false)) {
            Log::Error("[Text] The main font cannot be opened; text will not be drawn");
        }
    }

    // fontconfig is only needed to find the files; it is shut down again so that nothing of it
    // stays allocated for the life of the process.
    void FindFonts() {
        // Static, so it is shared by all instances: fontconfig's state is process-wide, and one
        // FcFini must not run during another instance's search.
        static std::mutex fontconfigMutex;
        std::lock_guard lock(fontconfigMutex);
        if (!FcInit()) {
            Log::Warning("[Text] fontconfig did not start");
            return;
        }
        files[static_cast<int>(FontFace::Latin)] = FindFont("DejaVu Sans:style=Bold");
        files[static_cast<int>(FontFace::Japanese)] = FindFont("Noto Sans CJK JP:style=Bold:lang=ja");
        files[static_cast<int>(FontFace::Korean)] = FindFont("Noto Sans CJK KR:style=Bold:lang=ko");
        FcFini();
    }

    ~Impl() {
        // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        CloseFonts();
        if (ttf) TTF_Quit();
    }

    void CloseFonts() {
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        fonts.clear();
    }

    // Returns the cached font for a face, size and weight, opening it on first use; a face without
    // a file uses the Latin one. May return null. A later call can close every open font, so use
    // the pointer before calling Font again.
    TTF_Font* Font(FontFace face, int size, bool bold) {
        if (!ttf) return nullptr;
        int f = static_cast<int>(face);
        if (!files[f]) f = static_cast<int>(FontFace::Latin);
        if (!files[f]) return nullptr;
        // Built after the fallback, so faces that share the Latin file share one handle. The low
        // bit is the weight, the size sits above it and the face starts at bit 32: face 1, size
        // 16, bold gives 2^32 + 32 + 1.
        uint64_t key = (static_cast<uint64_t>(f) << 32) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        if (fonts.size() >= kMaxOpenFonts) CloseFonts();  // rare: many sizes in play
        TTF_Font* font = TTF_OpenFontIndex(files[f]->path.c_str(), size, files[f]->index);
        if (!font) {
            Log::Warningf("[Text] Cannot open {}: {}", files[f]->path, TTF_GetError());
        } else if (bold) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        fonts[key] = font;  // a failure is remembered too, so it is reported once
        return font;
    }

    // Picks the face that will draw a character. The Latin font wins whenever it has the glyph;
    // otherwise Hangul goes to Korean and the rest to cjkFace. If the chosen file is missing the
    // answer is Japanese, and Font falls back to Latin should that be missing as well.
    FontFace FaceFor(char32_t cp, FontFace cjkFace) {
        // Skips the glyph lookup for common characters and keeps spaces in the Latin face, so
        // their width does not depend on the neighbouring script.
        if (cp < 0x250 || IsSpace(cp)) return FontFace::Latin;
        auto it = latinHas.find(cp);
        if (it == latinHas.end()) {
            // Whether a glyph exists does not depend on size, so one size answers for all.
            TTF_Font* latin = Font(FontFace::Latin, 16, false);
            it = latinHas.emplace(cp, latin && TTF_GlyphIsProvided32(latin, cp)).first;
        }
        if (it->second) return FontFace::Latin;
        FontFace face = IsHangul(cp) ? FontFace::Korean : cjkFace;
        if (face == FontFace::Latin) face = FontFace::Japanese;
        return files[static_cast<int>(face)] ? face : FontFace::Japanese;
    }

    float Width(FontFace face, int size, bool bold, const std::string& text) {
        if (text.empty()) return 0;
        TTF_Font* font = Font(face, size, bold);
        int w = 0, h = 0;
        // TTF_SizeUTF8 returns 0 on success. Without a font the width is estimated, so layout
        // still works: size 20 and a length of 4 give 0.55 * 20 * 4 = 44 pixels.
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
            return 0.55f * size * static_cast<float>(utf8::Length(text));
        }
        return static_cast<float>(w);
    }

    // Without a font, size 20 gives an ascent of 16 and a line skip of 24.
    Metrics MetricsOf(FontFace face, int size, bool bold) {
        TTF_Font* font = Font(face, size, bold);
        if (!font) return {0.8f * size, 1.2f * size};
        return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font))};
    }

    // Cuts the spans into Text, Space and Newline words, then measures them. A word may run across
    // spans, so a tag in the middle of a word creates no break opportunity, only a new piece.
    std::vector<Word> SplitWords(const std::vector<StyledSpan>& spans, FontFace cjkFace) {
        std::vector<Word> words;
        Word current;
        auto close = [&] {
            if (!current.pieces.empty()) words.push_back(std::move(current));
            current = Word{};
        };
        // Starts a new piece when the span or face changes, because each piece is measured with
        // one font and style.
        auto addTo = [](Word& w, int span, FontFace face, bool space, char32_t cp) {
            if (w.pieces.empty() || w.pieces.back().span != span || w.pieces.back().face != face) {
                w.pieces.push_back(Piece{{}, span, face, space, 0});
            }
            utf8::Append(w.pieces.back().text, cp);
        };
        for (int s = 0; s < static_cast<int>(spans.size()); ++s) {
            const std::string& text = spans[s].text;
            for (size_t i = 0; i < text.size();) {
                char32_t cp = utf8::Next(text, i);
                if (cp == '\r') {
                    // utf8::Next has already moved i past the '\r', so text[i] is the following
                    // byte. A lone '\r' becomes a newline.
                    if (i < text.size() && text[i] == '\n') continue;  // \r\n is one break
                    cp = '\n';
                }
                if (cp == '\n') {
                    close();
                    words.push_back(Word{Word::Newline, {}, 0});
                    continue;
                }
                if (IsSpace(cp)) {
                    close();
                    // Consecutive spaces share one word even across spans, so BreakLines keeps or
                    // skips them together.
                    if (words.empty() || words.back().kind != Word::Space) words.push_back(Word{Word::Space, {}, 0});
                    // A tab is stored as a single ordinary space; U+3000 keeps its own character.
                    addTo(words.back(), s, FaceFor(cp, cjkFace), true, cp == '\t' ? U' ' : cp);
                    continue;
                }
                if (cp < 0x20) continue;  // other control characters draw nothing
                // current is empty right after a character that BreaksAnywhere closed. A mark
                // following a space or newline is not joined backwards, since the last word is
                // then not Text.
                if (current.pieces.empty() && NoLineStart(cp) && !words.empty() && words.back().kind == Word::Text) {
                    current = std::move(words.back());  // reopen the word it closes
                    words.pop_back();
                }
                // Appended without a face lookup, so the mark is drawn by the same font as its
                // letter.
                if (IsCombining(cp) && !current.pieces.empty()) {
                    utf8::Append(current.pieces.back().text, cp);
                    continue;
                }
                if (BreaksAnywhere(cp)) {
                    // A closer stays in the open word instead of starting its own: two ideographs
                    // and U+3002 become two words, the second holding the last ideograph and the
                    // full stop.
                    if (!NoLineStart(cp)) close();
                    addTo(current, s, FaceFor(cp, cjkFace), false, cp);
                    close();
                    continue;
                }
                addTo(current, s, FaceFor(cp, cjkFace), false, cp);
            }
        }
        close();
        // Measured only once the pieces are complete, so spacing between neighbouring letters is
        // included.
        for (Word& w : words) {
            for (Piece& p : w.pieces) {
                p.width = Width(p.face, spans[p.span].size, spans[p.span].bold, p.text);
                w.width += p.width;
            }
        }
        return words;
    }

    // Greedy line filling; returns the pieces of each line.
    std::vector<std::vector<Piece>> BreakLines(const std::vector<StyledSpan>& spans, const std::vector<Word>& words,
                                               float limit) {
        std::vector<std::vector<Piece>> lines;
        std::vector<Piece> line;
        float width = 0;
        bool hasText = false, wrapped = false;
        // Spaces at the end of a line are dropped, so they do not shift centred or right-aligned
        // text.
        auto finish = [&] {
            while (!line.empty() && line.back().space) line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
            width = 0;
            hasText = false;
        };
        auto add = [&](const Piece& p) {
            line.push_back(p);
            width += p.width;
            // Tracks visible content: a line holding only spaces is not broken before its first
            // word, which would leave a blank line.
            hasText = hasText || !p.space;
        };
        for (const Word& w : words) {
            if (w.kind == Word::Newline) {
                finish();
                wrapped = false;
                continue;
            }
            if (w.kind == Word::Space) {
                // wrapped is set only by an automatic break, so indentation at the start of the
                // text or after a newline is kept.
                if (line.empty() && wrapped) continue;  // no leading space on a wrapped line
                for (const Piece& p : w.pieces) add(p);
                continue;
            }
            // width already includes the spaces before this word. With 70 used and a word of 30, a
            // limit of 99.6 still accepts it (100 against 100.1), while 99.4 wraps.
            if (limit > 0 && hasText && width + w.width > limit + kFitSlack) {
                finish();
                wrapped = true;
                line.clear();
            }
            // Checked after the break above, so a long word starts on a fresh line whenever text
            // came before it.
            if (limit > 0 && w.width > limit + kFitSlack) {
                // A word longer than the line: break it between characters.
                for (const Piece& p : w.pieces) {
                    const StyledSpan& st = spans[p.span];
                    for (size_t i = 0; i < p.text.size();) {
                        size_t start = i;
                        utf8::Next(p.text, i);
                        while (i < p.text.size()) {  // keep combining marks with their letter
                            size_t k = i;
                            if (!IsCombining(utf8::Next(p.text, k))) break;
                            i = k;
                        }
                        Piece c{p.text.substr(start, i - start), p.span, p.face, false, 0};
                        c.width = Width(c.face, st.size, st.bold, c.text);
                        // hasText ensures progress: a character wider than the limit gets a line
                        // to itself and overflows, with no empty line before it.
                        if (hasText && width + c.width > limit + kFitSlack) {
                            finish();
                            wrapped = true;
                        }
                        add(c);
                    }
                }
                continue;
            }
            for (const Piece& p : w.pieces) add(p);
        }
        // Also stores the line after a final newline, so "a\n" gives two lines and empty text
        // gives one.
        finish();
        return lines;
    }

    // Lays the text out at one base size, with lines stacked from y = 0 and x still unset. Place
    // must follow to fill in alignment, bounds, fits and plainText.
    TextLayout LayoutAt(std::string_view text, const TextSettings& s, int size) {
        std::vector<StyledSpan> spans = ParseRichText(text, size, s.style == FontStyle::Bold, s.richText);
        std::vector<Word> words = SplitWords(spans, s.cjkFace);
        float limit = s.wrap && s.maxWidth > 0 ? s.maxWidth : 0;
        std::vector<std::vector<Piece>> pieces = BreakLines(spans, words, limit);

        TextLayout out;
        out.fontSize = size;
        out.color = s.color;
        // Zero or negative spacing counts as 1, so lines cannot collapse or stack upwards.
        float spacing = s.lineSpacing > 0 ? s.lineSpacing : 1.0f;
        float y = 0;
        for (const auto& linePieces : pieces) {
            TextLine line;
            for (const Piece& p : linePieces) {
                const StyledSpan& st = spans[p.span];
                // Pieces that would draw alike are merged even when they come from different words
                // or spans, so a line needs fewer textures. Colour is compared only if a tag set
                // it.
                bool sameRun = !line.runs.empty() && line.runs.back().face == p.face &&
                               line.runs.back().size == st.size && line.runs.back().bold == st.bold &&
                               line.runs.back().hasColor == st.hasColor &&
                               (!st.hasColor || line.runs.back().color == st.color);
                if (!sameRun) {
                    TextRun run;
                    run.size = st.size;
                    run.bold = st.bold;
                    run.face = p.face;
                    run.hasColor = st.hasColor;
                    run.color = st.hasColor ? st.color : s.color;
                    line.runs.push_back(std::move(run));
                }
                line.runs.back().text += p.text;
            }
            // Gives a blank line its height; a line with runs takes its metrics from those runs
            // alone.
            Metrics base = MetricsOf(FontFace::Latin, size, s.style == FontStyle::Bold);
            float ascent = line.runs.empty() ? base.ascent : 0, skip = line.runs.empty() ? base.lineSkip : 0;
            float x = 0;
            for (TextRun& run : line.runs) {
                run.x = x;
                // Measured again on the joined text, because kerning across piece borders can make
                // it differ from the sum of the pieces.
                run.width = Width(run.face, run.size, run.bold, run.text);
                x += run.width;
                Metrics m = MetricsOf(run.face, run.size, run.bold);
                ascent = std::max(ascent, m.ascent);
                skip = std::max(skip, m.lineSkip);
            }
            // Puts all runs on one baseline, so it needs the line's final ascent: with ascents of
            // 30 and 20 the second run starts 10 pixels lower.
            for (TextRun& run : line.runs) run.y = ascent - MetricsOf(run.face, run.size, run.bold).ascent;
            line.width = x;
            line.baseline = ascent;
            line.height = skip * spacing;
            line.y = y;
            y += line.height;
            out.lines.push_back(std::move(line));
        }
        return out;
    }

    // Finishes a layout from LayoutAt: drops lines, measures the content and aligns it in the box.
    // Call it once per layout, as it adds the top offset to each line's y.
    static void Place(TextLayout& out, const TextSettings& s) {
        // Runs before measuring, so size, alignment, fits and plainText describe only the kept
        // lines. The comparison needs line positions that still start at 0.
        if (s.truncate && s.maxHeight > 0) {
            size_t keep = 0;
            for (const TextLine& l : out.lines) {
                if (l.y + l.height > s.maxHeight + kFitSlack) break;
                ++keep;
            }
            out.lines.resize(keep);
        }
        out.width = 0;
        out.height = 0;
        for (const TextLine& l : out.lines) {
            out.width = std::max(out.width, l.width);
            out.height += l.height;
        }
        // A side without a maximum shrinks to the content, which makes alignment on that axis a
        // no-op for the widest line or the whole block.
        out.box = {s.maxWidth > 0 ? s.maxWidth : out.width, s.maxHeight > 0 ? s.maxHeight : out.height};
        int anchor = static_cast<int>(s.alignment);
        // Relies on TextAnchor listing its values row by row, left to right: MiddleRight is 5,
        // giving column 2 and row 1.
        int column = anchor % 3, row = anchor / 3;
        // In a box 100 high, content of 60 starts at 0, 20 or 40. Content of 120 overflows,
        // starting at -10 when centred and -20 at the bottom.
        float top = row == 0 ? 0 : row == 1 ? (out.box.y - out.height) / 2 : out.box.y - out.height;
        float minX = out.lines.empty() ? 0 : out.box.x;
        for (TextLine& l : out.lines) {
            l.x = column == 0 ? 0 : column == 1 ? (out.box.x - l.width) / 2 : out.box.x - l.width;
            l.y += top;
            minX = std::min(minX, l.x);
        }
        out.bounds = {out.lines.empty() ? 0 : minX, top, out.width, out.height};
        out.fits = (s.maxWidth <= 0 || out.width <= s.maxWidth + kFitSlack) &&
                   (s.maxHeight <= 0 || out.height <= s.maxHeight + kFitSlack);
        // Built from the laid-out lines, so automatic wraps also appear as '\n' and the spaces
        // trimmed there are absent.
        out.plainText.clear();
        for (size_t i = 0; i < out.lines.size(); ++i) {
            if (i > 0) out.plainText += '\n';
            for (const TextRun& r : out.lines[i].runs) out.plainText += r.text;
        }
    }

    TextLayout Layout(std::string_view text, const TextSettings& s) {
        if (!s.autoSize) {
            TextLayout out = LayoutAt(text, s, ClampSize(s.size));
            Place(out, s);
            return out;
        }
        // Swapped limits are accepted; lo is never above hi.
        int lo = ClampSize(std::min(s.minSize, s.maxSize)), hi = ClampSize(std::max(s.minSize, s.maxSize));
        auto attempt = [&](int size) {
            TextLayout out = LayoutAt(text, s, size);
            Place(out, s);
            return out;
        };
        // The largest size is tried first, so text with enough room costs a single layout.
        TextLayout best = attempt(hi);
        if (best.fits) return best;
        TextLayout smallest = attempt(lo);
        // Nothing smaller is allowed, so the overflowing layout is returned with fits false.
        if (!smallest.fits) return smallest;
        best = std::move(smallest);
        // Largest fitting size in (lo, hi): lo fits, hi does not.
        while (hi - lo > 1) {
            // From 10 and 40 the first trial is 25; if it fits, the next is 32. best always holds
            // the layout for lo, so when the bounds are adjacent it is the answer.
            int mid = (lo + hi) / 2;
            TextLayout trial = attempt(mid);
            if (trial.fits) {
                lo = mid;
                best = std::move(trial);
            } else {
                hi = mid;
            }
        }
        return best;
    }

    // Returns the run's texture from the cache, or renders and stores it. Null means there is
    // nothing to draw: blank text, no font or a failed render.
    std::shared_ptr<const Texture> RenderRun(const TextRun& run) {
        if (run.text.empty() || AllSpaces(run.text)) return nullptr;
        // Colour and position are left out because the texture is white, so differently coloured
        // runs share it. The text comes last, so a '|' inside it cannot be confused with a
        // separator.
        std::string key = std::to_string(static_cast<int>(run.face)) + '|' + std::to_string(run.size) + '|' +
                          (run.bold ? '1' : '0') + '|' + run.text;
        if (auto it = runs.find(key); it != runs.end()) {
            // Moves the key to the front without copying it, which keeps the stored iterator
            // valid.
            order.splice(order.begin(), order, it->second.position);
            return it->second.texture;
        }
        TTF_Font* font = Font(run.face, run.size, run.bold);
        if (!font) return nullptr;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        // Starts as transparent white, so only the alpha bytes need to be written below.
        auto texture = std::make_shared<Texture>(surface->w, surface->h, Color(1, 1, 1, 0));
        texture->SetName("text:" + run.text.substr(0, 24));
        if (SDL_LockSurface(surface) == 0) {
            uint8_t* px = texture->MutablePixels();
            const SDL_PixelFormat* fmt = surface->format;
            for (int y = 0; y < surface->h; ++y) {
                // pitch is the row length in bytes and may include padding, so rows are not found
                // from the width.
                const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                        static_cast<size_t>(y) * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    // Four bytes per pixel with alpha last: in a texture 10 wide, pixel (2, 1) has
                    // its alpha at (10 + 2) * 4 + 3 = 51.
                    px[(static_cast<size_t>(y) * surface->w + x) * 4 + 3] =
                        static_cast<uint8_t>((row[x] & fmt->Amask) >> fmt->Ashift);
                }
            }
            SDL_UnlockSurface(surface);
        }
        SDL_FreeSurface(surface);
        size_t bytes = static_cast<size_t>(texture->Width()) * texture->Height() * 4;
        // The key must be at the front before order.begin() is stored in the entry.
        order.push_front(key);
        runs[key] = CacheEntry{texture, order.begin(), bytes};
        cachedBytes += bytes;
        Evict();
        return texture;
    }

    // Drops runs from the back of order until both limits hold. The newest run always stays, even
    // if it exceeds maxBytes by itself. Textures are shared, so one still held by a caller
    // outlives its eviction.
    void Evict() {
        while (runs.size() > 1 && (runs.size() > maxRuns || cachedBytes > maxBytes)) {
            auto it = runs.find(order.back());
            cachedBytes -= it->second.bytes;
            runs.erase(it);
            order.pop_back();
        }
    }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only destroy Impl where the type is complete.
TextRenderer::~TextRenderer() = default;

TextRenderer& TextRenderer::Shared() {
    // The language makes this initialisation thread-safe and runs it once.
    static TextRenderer shared;
    return shared;
}

bool TextRenderer::Ready() const {
    // Needed although the method is const: Font may open a font and change the map.
    std::lock_guard lock(mutex_);
    return impl_->Font(FontFace::Latin, 16, false) != nullptr;
}

std::string TextRenderer::FontPath(FontFace face) const {
    std::lock_guard lock(mutex_);
    const auto& f = impl_->files[static_cast<int>(face)];
    return f ? f->path : std::string();
}

Vector2 TextRenderer::Measure(std::string_view text, float size, FontStyle style, bool richText) {
    TextSettings s;
    s.size = size;
    s.style = style;
    s.richText = richText;
    // Layout takes the lock itself; locking here as well would deadlock. With maxWidth left at 0,
    // nothing wraps.
    TextLayout layout = Layout(text, s);
    return {layout.width, layout.height};
}

TextLayout TextRenderer::Layout(std::string_view text, const TextSettings& settings) {
    std::lock_guard lock(mutex_);
    return impl_->Layout(text, settings);
}

std::shared_ptr<const Texture> TextRenderer::RenderRun(const TextRun& run) {
    std::lock_guard lock(mutex_);
    return impl_->RenderRun(run);
}

void TextRenderer::Draw(DrawList& list, const TextLayout& layout, Vector2 origin) { Draw(list, layout, origin, layout.color); }

// Holds no lock of its own; RenderRun locks for each run, so other threads can lay out text in
// between.
void TextRenderer::Draw(DrawList& list, const TextLayout& layout, Vector2 origin, Color color) {
    const Affine2D& m = list.GetTransform();
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            std::shared_ptr<const Texture> tex = RenderRun(run);
            if (!tex) continue;
            Vector2 pos = origin + Vector2{line.x + run.x, line.y + run.y};
            if (m.IsTranslationOnly()) {  // whole screen pixels keep glyphs sharp
                // The offset is rounded in screen space and then taken back: x 10.3 with tx 0.5
                // gives round(10.8) - 0.5 = 10.5, which lands on pixel 11.
                pos = {std::round(pos.x + m.tx) - m.tx, std::round(pos.y + m.ty) - m.ty};
            }
            // The quad takes the texture's own size rather than run.width, so glyphs are not
            // stretched.
            float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
            Color c = run.hasColor ? Color(run.color.r, run.color.g, run.color.b, run.color.a * color.a) : color;
            list.AddQuad(tex, {pos, pos + Vector2{w, 0}, pos + Vector2{w, h}, pos + Vector2{0, h}}, {0, 0, 1, 1}, c);
        }
    }
}

Texture TextRenderer::RenderToTexture(const TextLayout& layout) {
    // At least 1 by 1, so an empty layout still gives a valid texture.
    int w = std::max(1, static_cast<int>(std::ceil(layout.bounds.width)));
    int h = std::max(1, static_cast<int>(std::ceil(layout.bounds.height)));
    Texture out(w, h, Color(1, 1, 1, 0));
    uint8_t* dst = out.MutablePixels();
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            std::shared_ptr<const Texture> tex = RenderRun(run);
            if (!tex) continue;
            // Subtracting the bounds' corner moves the content to the texture's origin, whatever
            // the alignment.
            int ox = static_cast<int>(std::lround(line.x + run.x - layout.bounds.x));
            int oy = static_cast<int>(std::lround(line.y + run.y - layout.bounds.y));
            Color c = run.hasColor ? run.color : layout.color;
            for (int y = 0; y < tex->Height(); ++y) {
                for (int x = 0; x < tex->Width(); ++x) {
                    int tx = ox + x, ty = oy + y;
                    // A glyph texture can reach past the measured rectangle; those pixels are cut
                    // off.
                    if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                    float sa = tex->Pixels()[(static_cast<size_t>(y) * tex->Width() + x) * 4 + 3] / 255.0f * c.a;
                    // Skipping empty pixels also keeps oa above 0 for the division in mix.
                    if (sa <= 0) continue;
                    uint8_t* p = dst + (static_cast<size_t>(ty) * w + tx) * 4;
                    // Source-over blending with unpremultiplied colours, so overlapping runs
                    // combine. White at sa 0.5 over opaque black gives oa 1 and a channel of 0.5 *
                    // 255, rounded to 128.
                    float da = p[3] / 255.0f, oa = sa + da * (1 - sa);
                    auto mix = [&](float s, uint8_t d) {
                        return static_cast<uint8_t>(std::lround((s * sa + d / 255.0f * da * (1 - sa)) / oa * 255));
                    };
                    p[0] = mix(c.r, p[0]);
                    p[1] = mix(c.g, p[1]);
                    p[2] = mix(c.b, p[2]);
                    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
                }
            }
        }
    }
    return out;
}

std::string TextRenderer::StripTags(std::string_view text) {
    std::string out;
    // Only the text of the spans is used, so the size and weight passed here do not matter. No
    // font or lock is involved.
    for (const StyledSpan& s : ParseRichText(text, 1, false, true)) out += s.text;
    return out;
}

void TextRenderer::SetCacheLimits(size_t maxRuns, size_t maxBytes) {
    std::lock_guard lock(mutex_);
    // At least one run is kept, in line with Evict.
    impl_->maxRuns = std::max<size_t>(1, maxRuns);
    impl_->maxBytes = maxBytes;
    // Applies lower limits at once instead of at the next render.
    impl_->Evict();
}

size_t TextRenderer::CachedRuns() const {
    std::lock_guard lock(mutex_);
    return impl_->runs.size();
}

}  // namespace engine
