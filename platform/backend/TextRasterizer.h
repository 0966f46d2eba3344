#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/GlApi.h"
#include "platform/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Turns text into textures of whole lines with TrueType fonts of the DejaVu family (or the
// folder in FARM_FONT_DIR). Lines are white with coverage in alpha, to be tinted when drawn;
// each is cached by font, size and text and dropped after some frames unused, the least
// recently used first when the cache is full.
class TextRasterizer {
public:
    struct Line {
        GLuint texture = 0;  // 0 for an empty line; rows from the top
        int width = 0;       // pixels at the raster size
        int height = 0;
    };
    struct Block {
        std::vector<Line> lines;
        float lineSkip = 0;  // pixels from one baseline to the next, at the raster size
        float width = 0;     // of the widest line
    };

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False when no font could be opened (then nothing is written, with one warning).
    bool available();

    // Breaks the text at newlines and, when `wrapWidth` > 0, between words so that lines fit
    // (a word longer than the width keeps a line of its own).
    Block Layout(const std::string& text, const std::string& fontName, FontStyle style, int pixelSize,
                 float wrapWidth);
    void EndFrame();
    size_t cachedLines() const { return lines_.size(); }
    // Lines kept beyond the ones the current frame drew.
    static constexpr size_t kMaxCachedLines = 256;

    // The text without the markup of rich text (<b>, <i>, <size=..>, <color=..>, <material=..>
    // and their closing tags); other angle brackets are kept.
    static std::string StripRichText(const std::string& text);

private:
    struct CachedLine {
        Line line;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(const std::string& fontName, FontStyle style, int pixelSize);
    Line Render(TTF_Font* font, const std::string& key, const std::string& text);
    int Measure(TTF_Font* font, const std::string& text) const;

    bool started_ = false;
    bool warned_ = false;
    std::map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, CachedLine> lines_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
