/*
 * Breaks text into lines and turns each line into a GL texture, keeping fonts and finished lines
 * for later frames. Layout picks a font, wraps the text and passes each line to Render, which
 * looks in lines_ before it rasterises. Render stamps lines with frame_, and EndFrame advances
 * that number and evicts by it, so EndFrame belongs after a frame's drawing. The textures in a
 * Block stay owned by the cache: callers must not delete them or keep them past EndFrame.
 */
#include "platform/backend/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/backend/GpuTextureCache.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// A line last used in frame 10 goes at the end of frame 310, when frame_ has become 311 and the
// difference first exceeds 300.
constexpr std::uint64_t kKeepFrames = 300;

std::string Lower(std::string s) {
    // The cast matters for UTF-8 text: tolower is undefined for the negative values that a signed
    // char gives for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The file of a font name: DejaVu Sans unless the name asks for a monospaced or serif face.
std::string FontFile(const std::string& fontName, bool bold) {
    std::string name = Lower(fontName);
    std::string family = "DejaVuSans";
    // Monospace is tested before serif, and "serif" does not count beside "sans", so "MS Sans
    // Serif" stays with the default family.
    if (name.find("mono") != std::string::npos || name.find("courier") != std::string::npos ||
        name.find("consol") != std::string::npos) {
        family = "DejaVuSansMono";
    } else if ((name.find("serif") != std::string::npos && name.find("sans") == std::string::npos) ||
               name.find("times") != std::string::npos || name.find("georgia") != std::string::npos) {
        family = "DejaVuSerif";
    }
    std::string file = family + (bold ? "-Bold.ttf" : ".ttf");
    std::vector<std::string> dirs;
    // The custom folder is searched first and so wins, but it must hold the same DejaVu file
    // names.
    if (const char* custom = std::getenv("FARM_FONT_DIR")) dirs.emplace_back(custom);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    for (const auto& dir : dirs) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        // With an error code, exists does not throw; a folder that cannot be read counts as one
        // without the file.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

// The name must fill the tag or be followed by '=': "b" and "size=20" match, while "bold" does
// not, since 'o' follows the "b". Dropping a leading slash lets closing tags match the same names.
bool IsRichTag(const std::string& tag) {
    std::string t = Lower(tag);
    if (!t.empty() && t[0] == '/') t.erase(0, 1);
    for (const char* name : {"b", "i", "size", "color", "material", "quad"}) {
        size_t n = std::char_traits<char>::length(name);
        if (t.compare(0, n, name) == 0 && (t.size() == n || t[n] == '=')) return true;
    }
    return false;
}

}  // namespace

TextRasterizer::TextRasterizer() { started_ = TTF_Init() == 0; }

TextRasterizer::~TextRasterizer() {
    for (auto& [key, cached] : lines_) {
        if (cached.line.texture) gl.DeleteTextures(1, &cached.line.texture);
    }
    // Failed opens are stored as null, hence the check. Fonts have to be closed before TTF_Quit.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    // TTF keeps a count of its initialisations.
    if (started_) TTF_Quit();
}

// Goes through Font, so the first call may open and cache the 14 pixel default face or log the
// warning.
bool TextRasterizer::available() { return Font("", FontStyle::Normal, 14) != nullptr; }

TTF_Font* TextRasterizer::Font(const std::string& fontName, FontStyle style, int pixelSize) {
    if (!started_) return nullptr;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    const std::string file = FontFile(fontName, bold);
    // Keyed by the resolved file, so different names that map to one file share a font. Bold is
    // already in the file name; italic is a style set on the font object, so it needs an entry of
    // its own.
    const std::string key = file + "|" + std::to_string(pixelSize) + (italic ? "|i" : "");
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font && italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    if (!font && !warned_) {
        warned_ = true;
        Log::Warning("text: no font found (fonts-dejavu-core, or FARM_FONT_DIR); texts are not drawn");
    }
    // A null is cached too, so a failed open is not tried again for this key.
    fonts_.emplace(key, font);
    return font;
}

// A failed measurement gives 0, which Layout takes as fitting.
int TextRasterizer::Measure(TTF_Font* font, const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The key alone identifies a cached line, so it must cover everything that changes the pixels:
// font name, style, size and text.
TextRasterizer::Line TextRasterizer::Render(TTF_Font* font, const std::string& key, const std::string& text) {
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    Line line;
    // Empty lines and failed renderings keep the font's height with texture 0, so they still take
    // up a row.
    line.height = TTF_FontHeight(font);
    if (!text.empty()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            if (rgba) {
                std::vector<std::uint8_t> bytes(static_cast<size_t>(rgba->w) * rgba->h * 4);
                SDL_LockSurface(rgba);
                // Copied row by row because a surface's pitch can be larger than width * 4, while
                // the upload buffer is tightly packed.
                for (int y = 0; y < rgba->h; ++y) {
                    std::memcpy(&bytes[static_cast<size_t>(y) * rgba->w * 4],
                                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                                static_cast<size_t>(rgba->w) * 4);
                }
                SDL_UnlockSurface(rgba);
                line.width = rgba->w;
                line.height = rgba->h;
                line.texture = GpuTextureCache::MakeTexture(rgba->w, rgba->h, bytes.data(), true);
                SDL_FreeSurface(rgba);
            }
        }
    }
    lines_[key] = {line, frame_};
    return line;
}

TextRasterizer::Block TextRasterizer::Layout(const std::string& text, const std::string& fontName, FontStyle style,
                                             int pixelSize, float wrapWidth) {
    Block block;
    // Clamped before the keys are built, so sizes 0 and 1 share their cache entries.
    pixelSize = std::clamp(pixelSize, 1, 512);
    TTF_Font* font = Font(fontName, style, pixelSize);
    if (!font) return block;
    block.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    const std::string prefix = fontName + "|" + std::to_string(static_cast<int>(style)) + "|" +
                               std::to_string(pixelSize) + "|";

    std::vector<std::string> lines;
    std::stringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth <= 0 || Measure(font, paragraph) <= wrapWidth) {
            lines.push_back(paragraph);
            continue;
        }
        // Greedy filling: at width 100, words of 40, 50 and 30 with spaces of 5 give a first line
        // of 95; the third word would make 130, so it starts the next line. Repeated spaces yield
        // empty words, which keep the gap inside a line but vanish at its start.
        std::string current;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t space = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
            std::string candidate = current.empty() ? word : current + " " + word;
            // The empty check lets an overlong word through, and avoids pushing a blank line
            // before it.
            if (!current.empty() && Measure(font, candidate) > wrapWidth) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            if (space == std::string::npos) break;
            i = space + 1;
        }
        lines.push_back(current);
    }
    // getline reports nothing after a final newline, so "a\n" would give one line instead of two.
    if (!text.empty() && text.back() == '\n') lines.emplace_back();
    for (const auto& l : lines) {
        Line line = Render(font, prefix + l, l);
        block.width = std::max(block.width, static_cast<float>(line.width));
        block.lines.push_back(line);
    }
    return block;
}

void TextRasterizer::EndFrame() {
    // The old number is the one Render stamped on this frame's lines.
    const std::uint64_t ending = frame_++;
    std::vector<std::pair<std::uint64_t, decltype(lines_)::iterator>> spare;  // unused in the ending frame
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.line.texture) gl.DeleteTextures(1, &it->second.line.texture);
            it = lines_.erase(it);
            continue;
        }
        // Lines drawn in the ending frame are not candidates, so the cache stays above its limit
        // when one frame draws more than that.
        if (it->second.lastUsed != ending) spare.emplace_back(it->second.lastUsed, it);
        ++it;
    }
    if (lines_.size() <= kMaxCachedLines) return;
    // Erasing from an unordered map leaves the other iterators valid.
    std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Oldest first, down to the limit: of 300 lines with 100 spare, 44 go; with only 20 spare,
    // those 20 go and 280 stay.
    for (auto& entry : spare) {
        if (lines_.size() <= kMaxCachedLines) break;
        if (entry.second->second.line.texture) gl.DeleteTextures(1, &entry.second->second.line.texture);
        lines_.erase(entry.second);
    }
}

std::string TextRasterizer::StripRichText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos && IsRichTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // A '<' that opens no known tag is copied alone and scanning resumes right after it, so "a
        // < b <b>c</b>" still loses its real tags and becomes "a < b c".
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace platform
