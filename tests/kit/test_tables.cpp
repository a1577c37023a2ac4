// The content tables: the quiz bank's form, its fit on the quiz screen, the snake icon's outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/cache.hpp"
#include "kit/config.hpp"
#include "kit/draw.hpp"
#include "kit/tables.hpp"
#include "support/png.hpp"

namespace {

// The code points of a strict UTF-8 text, or nothing for an ill-formed one (truncated or stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF).
std::optional<std::u32string> decode_utf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0, min = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            // min is the smallest code point that needs this many bytes. The check after the loop
            // uses it to refuse overlong forms: C0 AF decodes to 0x2F, below 0x80.
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            // Reached by a continuation byte, 80 to BF, where a lead byte is due, and by F8 and
            // above. F5 to F7 pass the branch before, but their values exceed 0x10FFFF and are
            // refused below.
            return std::nullopt;
        }
        // The last byte needed is at i + extra, so this has to come before the loop reads ahead.
        // For E6 9C, extra is 2 and the size is 2, so the text is cut short.
        if (i + extra >= s.size() && extra > 0) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits. F0 9F 9A 80 goes from 0 to 0x1F, then 0x7DA,
            // then 0x1F680.
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

TEST(Utf8, DecoderAcceptsWellFormedAndRejectsBrokenTexts) {
    struct Case {
        std::string text;
        // No value means the decoder must refuse the text, which differs from 0, the count for the
        // well-formed empty text.
        std::optional<std::size_t> code_points;
    };
    const Case cases[] = {
        {"", 0},
        {"7.9 公里/秒", 8},
        {"约9.46×10^12公里", 13},
        {"\xF0\x9F\x9A\x80", 1},   // four bytes
        {"\xE6\x9C", {}},          // cut short
        {"\x9C", {}},              // stray continuation byte
        {"\xC0\xAF", {}},          // overlong '/'
        {"\xED\xA0\x80", {}},      // a surrogate
        {"\xF4\x90\x80\x80", {}},  // past U+10FFFF
        {"\xFF", {}},
    };
    for (const Case& c : cases) {
        const auto decoded = decode_utf8(c.text);
        // This must stop the test on a mismatch, since the comparison below reads c.code_points
        // whenever the text was decoded.
        ASSERT_EQ(decoded.has_value(), c.code_points.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(decoded->size(), *c.code_points) << c.text;
        }
    }
}

bool is_fullwidth_punctuation(char32_t c) {
    // The last mark is the full-width blank. The enumeration comma is absent because style_faults
    // allows it, depending on its neighbours.
    static const std::u32string marks = U"，？。：；！（）“”　";
    return marks.find(c) != std::u32string::npos;
}

// The house style of the bank's texts: ASCII "?" and ", " between clauses, no full-width marks,
// 、 only between two words of an enumeration, no stray or doubled blanks.
std::vector<std::string> style_faults(const std::u32string& t) {
    std::vector<std::string> faults;
    // An empty text returns at once, because front() and back() on an empty string are undefined.
    if (t.empty()) return {"empty"};
    if (t.front() == U' ' || t.back() == U' ') faults.push_back("blank at an end");
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        // A 0 stands for a missing neighbour at either end, so the rules below need no bounds
        // checks of their own.
        const char32_t next = i + 1 < t.size() ? t[i + 1] : 0;
        const char32_t prev = i > 0 ? t[i - 1] : 0;
        if (is_fullwidth_punctuation(c)) faults.push_back("full-width punctuation");
        if (c == U' ' && next == U' ') faults.push_back("double blank");
        // "a, b" passes; "a,b", "a , b" and "a, " with nothing after the blank are faults. So is a
        // comma between digits, as in "1,000".
        if (c == U',' && (next != U' ' || prev == U' ' || i + 2 >= t.size())) faults.push_back("comma not followed by one blank");
        if (c == U'、' && (i == 0 || next == 0 || prev == U' ' || next == U' ' || prev == U',' || next == U','))
            faults.push_back("enumeration comma outside an enumeration");
    }
    return faults;
}

TEST(QuizBank, EveryRowKeepsTheBanksForm) {
    // The pointer to member lets one loop apply the same checks to four fields. Lengths count code
    // points, not bytes, since a Chinese character usually takes three bytes in UTF-8.
    struct Column {
        const char* name;
        std::string_view QuizRow::*text;
        std::size_t min_len, max_len;
    };
    const Column columns[] = {
        {"question", &QuizRow::question, 4, 21},
        {"option 1", &QuizRow::opt1, 1, 13},
        {"option 2", &QuizRow::opt2, 1, 9},
        {"explanation", &QuizRow::explain, 2, 13},
    };
    ASSERT_EQ(QUESTIONS.size(), 200u);
    std::set<std::string_view> questions;
    for (std::size_t i = 0; i < QUESTIONS.size(); ++i) {
        const QuizRow& row = QUESTIONS[i];
        SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + std::string(row.question));
        EXPECT_EQ(row.answer, "1");  // the game never swaps the options: option 1 is the right one
        EXPECT_NE(row.opt1, row.opt2);
        // insert reports false when an equal text is already in the set. The set holds views,
        // compared by content, into the table, which outlives it.
        EXPECT_TRUE(questions.insert(row.question).second) << "question asked twice";
        for (const Column& col : columns) {
            const std::string_view text = row.*col.text;
            const auto cps = decode_utf8(text);
            // The checks that follow read *cps, so an undecodable text has to end the test here.
            ASSERT_TRUE(cps.has_value()) << col.name << " is not valid UTF-8";
            EXPECT_GE(cps->size(), col.min_len) << col.name << ": " << text;
            EXPECT_LE(cps->size(), col.max_len) << col.name << ": " << text;
            for (const std::string& f : style_faults(*cps)) ADD_FAILURE() << col.name << ": " << f << ": " << text;
            const auto marks = std::count(cps->begin(), cps->end(), U'?');
            // A question must end with "?" and contain exactly one, which together rule out a mark
            // in the middle. The other columns may have none.
            if (col.text == &QuizRow::question) {
                EXPECT_EQ(cps->back(), U'?') << text;
                EXPECT_EQ(marks, 1) << text;
                EXPECT_EQ(std::count(cps->begin(), cps->end(), U'、'), 0) << "a question is no enumeration: " << text;
            } else {
                EXPECT_EQ(marks, 0) << col.name << ": " << text;
            }
        }
    }
}

TEST(Tables, EveryShownTextIsValidUtf8) {
    std::vector<std::string_view> texts(BOOT_LINES.begin(), BOOT_LINES.end());
    for (const ModeRow& m : MODES) texts.insert(texts.end(), {m.key, m.name, m.desc});
    for (const auto* list : {&PLANETS, &NAMES}) texts.insert(texts.end(), list->begin(), list->end());
    texts.insert(texts.end(), GOODS.begin(), GOODS.end());
    texts.insert(texts.end(), DESTINATIONS.begin(), DESTINATIONS.end());
    for (std::string_view t : texts) {
        // decode_utf8 accepts an empty text as well formed, so emptiness needs the second check.
        EXPECT_TRUE(decode_utf8(t).has_value()) << t;
        EXPECT_FALSE(t.empty());
    }
}

// The quiz screen draws the question centred on one line of the 840 px panel at size 28, ending
// left of the countdown at x 940 on the same line, and each option, behind its "1) " or "2) ",
// inside a 350 px button at size 22.
TEST(QuizBank, QuestionsAndOptionsFitTheQuizScreen) {
    constexpr int PANEL_W = 840, BUTTON_W = 350, COUNTDOWN_X = 940;
    const Font& question_font = font(28);
    const Font& option_font = font(22);
    // The widths below mean something only if the fonts really have the sizes the screen uses, so
    // a different size stops the test.
    ASSERT_EQ(question_font.size(), 28);
    ASSERT_EQ(option_font.size(), 22);
    const Color ink{232, 236, 242};
    struct Widest {
        int w = 0;
        std::string text;
        void offer(int width, std::string_view t) {
            // Only a strictly greater width replaces the text, so the first of several equally
            // wide ones is kept.
            if (width > w) w = width, text = t;
        }
    } question, option;
    for (std::size_t i = 0; i < QUESTIONS.size(); ++i) {
        const QuizRow& row = QUESTIONS[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const int qw = question_font.render(row.question, ink).get_width();
        EXPECT_LE(qw, PANEL_W) << row.question;
        // The sum is the right edge of the centred text. Halving truncates, so a width of 801
        // begins 400 left of the middle and ends 401 right of it.
        EXPECT_LE(W / 2 - qw / 2 + qw, COUNTDOWN_X) << row.question;
        question.offer(qw, row.question);
        for (const std::string& label : {"1) " + std::string(row.opt1), "2) " + std::string(row.opt2)}) {
            const int w = option_font.render(label, ink).get_width();
            // A label that rendered to nothing would pass the upper limit, so a width of 0 is
            // refused first.
            EXPECT_GT(w, 0) << label;
            option.offer(w, label);
            EXPECT_LE(w, BUTTON_W) << label;
        }
    }

    // The widest texts inside outlines of the panel and of a button, to look at.
    Surface shown(PANEL_W + 40, 200, Surface::opaque);
    shown.fill({12, 16, 30});
    draw::rect(shown, {255, 157, 60}, {20, 20, PANEL_W, 160}, 1);
    shown.blit(question_font.render(question.text, ink), 20 + (PANEL_W - question.w) / 2, 40);
    // The button is centred in the panel, which itself starts at x 20: 20 + (840 - 350) / 2 = 265.
    // Nothing is asserted about this picture; the checks are all above.
    const Rect button{20 + (PANEL_W - BUTTON_W) / 2, 90, BUTTON_W, 72};
    draw::rect(shown, {160, 232, 255}, button, 1);
    shown.blit(option_font.render(option.text, {160, 232, 255}), button.x + (BUTTON_W - option.w) / 2, button.y + 22);
    save_png(shown, gallery_path("quiz_widest_texts.png"));
}

// --- the snake icon -------------------------------------------------------------------------

constexpr int PREVIEW = 448;  // four times the icon's 112 px, so the check sees the shapes' detail

std::vector<Vec2> scaled(std::span<const Vec2> pts, int side) {
    std::vector<Vec2> out;
    // The outlines are stored as fractions of the icon's side, so one multiplication fits them to
    // any size.
    for (Vec2 p : pts) out.push_back({p.x * side, p.y * side});
    return out;
}

std::vector<Vec2> turned_half(std::span<const Vec2> pts) {
    std::vector<Vec2> out;
    // Half a turn about the centre (0.5, 0.5) sends (0.2, 0.1) to (0.8, 0.9). The points keep
    // their order, so a closed outline stays closed.
    for (Vec2 p : pts) out.push_back({1.0 - p.x, 1.0 - p.y});
    return out;
}

// The pixels a filled outline covers at PREVIEW size.
std::vector<bool> coverage(std::span<const Vec2> unit_pts) {
    // A layer starts with alpha 0 everywhere, so any other alpha marks a covered pixel. On an
    // opaque surface every pixel would read 255 and count as covered.
    Surface s(PREVIEW, PREVIEW, Surface::layer);
    draw::polygon(s, {255, 255, 255}, scaled(unit_pts, PREVIEW));
    std::vector<bool> on(PREVIEW * PREVIEW);
    for (int y = 0; y < PREVIEW; ++y)
        for (int x = 0; x < PREVIEW; ++x) on[y * PREVIEW + x] = s.get_at(x, y).a != 0;
    return on;
}

int count_both(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    // Both masks must have the same length, as two results of coverage() do; b is indexed by the
    // size of a.
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] && b[i];
    return n;
}

int count_on(const std::vector<bool>& a) { return static_cast<int>(std::count(a.begin(), a.end(), true)); }

// The sign tells on which side of the line from o to a the point b lies, and 0 means on the line:
// for (0, 0), (1, 0) and (0, 1) the result is 1.
double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Two segments cross when each has its ends on opposite sides of the other. For (0, 0)-(2, 2)
    // and (0, 2)-(2, 0) the four values are -4, 4, 4 and -4. A value of 0 means an end lies on the
    // other line; mere touching does not count as crossing.
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Edges that cross a non-neighbouring edge: a self-crossing outline fills with holes or spurs.
int self_crossings(std::span<const Vec2> closed) {
    // The closing point repeats the first, so there is one edge fewer than points. The outline
    // must not be empty, or the unsigned subtraction would wrap round.
    const std::size_t edges = closed.size() - 1;
    int n = 0;
    for (std::size_t i = 0; i < edges; ++i)
        for (std::size_t j = i + 2; j < edges; ++j) {
            if (i == 0 && j == edges - 1) continue;  // neighbours through the closing point
            n += segments_cross(closed[i], closed[i + 1], closed[j], closed[j + 1]);
        }
    return n;
}

TEST(SerpentIcon, OutlinesAreClosedSimpleAndInTheirCorners) {
    struct Outline {
        const char* name;
        std::span<const Vec2> pts;
        Rect box_x100;  // the corner the snake lies in, in hundredths of the side
    };
    // Blue may reach from 0.10 to 0.69 in both directions; yellow from 0.31 to 0.90 across and
    // from 0.30 to 0.90 down. The 1e-9 in the checks allows for products such as 0.69 * 100 not
    // being exact in a double.
    const Outline outlines[] = {
        {"blue", SERPENT_BLUE, {10, 10, 59, 59}},
        {"yellow", SERPENT_YELLOW, {31, 30, 59, 60}},
    };
    for (const Outline& o : outlines) {
        SCOPED_TRACE(o.name);
        EXPECT_EQ(o.pts.front(), o.pts.back()) << "the outline must end on its first point";
        // The closing point is left out, as it repeats the first by design. Any other repeat makes
        // the set smaller than the number of points less one.
        const std::set<std::pair<double, double>> distinct = [&] {
            std::set<std::pair<double, double>> s;
            for (std::size_t i = 0; i + 1 < o.pts.size(); ++i) s.insert({o.pts[i].x, o.pts[i].y});
            return s;
        }();
        EXPECT_EQ(distinct.size(), o.pts.size() - 1) << "a vertex repeats inside the outline";
        for (Vec2 p : o.pts) {
            EXPECT_TRUE(p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0) << p.x << ", " << p.y;
            EXPECT_GE(p.x * 100, o.box_x100.x - 1e-9);
            EXPECT_LE(p.x * 100, o.box_x100.x + o.box_x100.w + 1e-9);
            EXPECT_GE(p.y * 100, o.box_x100.y - 1e-9);
            EXPECT_LE(p.y * 100, o.box_x100.y + o.box_x100.h + 1e-9);
        }
        EXPECT_EQ(self_crossings(o.pts), 0);
    }
}

TEST(SerpentIcon, SnakesDoNotOverlapAndMirrorEachOtherWithAnEyeEach) {
    const std::vector<bool> blue = coverage(SERPENT_BLUE), yellow = coverage(SERPENT_YELLOW);
    // Two empty masks would not overlap either, so the blue area is checked first: more than 20070
    // of the 200704 pixels.
    ASSERT_GT(count_on(blue), PREVIEW * PREVIEW / 10) << "a snake should fill a good part of the icon";
    EXPECT_EQ(count_both(blue, yellow), 0);

    // The yellow snake is close to the blue one turned half a turn about the centre.
    const std::vector<bool> blue_turned = coverage(turned_half(SERPENT_BLUE));
    const int shared = count_both(blue_turned, yellow);
    // Adding the two areas counts the shared pixels twice, so they are taken off once. With areas
    // of 30000, sharing 29300 gives 29300 / 30700 = 0.954 and passes; sharing 29000 gives 0.935
    // and fails.
    const int either = count_on(blue_turned) + count_on(yellow) - shared;
    EXPECT_GT(shared, 0.95 * either);

    // Blue's eye near the top, yellow's near the bottom, each wholly on its own snake, 4 px at 112 px.
    EXPECT_LT(SERPENT_EYES[0].y, 0.5);
    EXPECT_GT(SERPENT_EYES[1].y, 0.5);
    const std::vector<bool>* owner[] = {&blue, &yellow};
    for (int e = 0; e < 2; ++e) {
        const Eye eye = SERPENT_EYES[e];
        // Truncation to 4 needs a radius from 4/112, about 0.0357, to below 5/112, about 0.0446.
        // The next line narrows the upper end to 0.04.
        EXPECT_EQ(std::max(2, static_cast<int>(eye.r * 112)), 4);
        EXPECT_LT(eye.r, 0.04);
        // The eye is drawn alone on its own layer, so each pixel of the disc can be looked up in
        // its snake's mask. The count of disc pixels guards against an eye that drew nothing and
        // so could not reach off its snake.
        Surface disc(PREVIEW, PREVIEW, Surface::layer);
        draw::circle(disc, {255, 255, 255}, {eye.x * PREVIEW, eye.y * PREVIEW}, eye.r * PREVIEW);
        int off_snake = 0, on_disc = 0;
        for (int y = 0; y < PREVIEW; ++y)
            for (int x = 0; x < PREVIEW; ++x)
                if (disc.get_at(x, y).a != 0) ++on_disc, off_snake += !(*owner[e])[y * PREVIEW + x];
        EXPECT_GT(on_disc, 0);
        EXPECT_EQ(off_snake, 0) << "eye " << e << " reaches off its snake";
    }

    Surface preview(PREVIEW, PREVIEW, Surface::opaque);
    preview.fill({12, 16, 30});
    draw::polygon(preview, {255, 212, 59}, scaled(SERPENT_YELLOW, PREVIEW));
    draw::polygon(preview, {55, 118, 171}, scaled(SERPENT_BLUE, PREVIEW));
    // The eyes are drawn last, as they lie on the snakes and would otherwise be painted over.
    for (const Eye& eye : SERPENT_EYES)
        draw::circle(preview, {255, 255, 255}, {eye.x * PREVIEW, eye.y * PREVIEW}, eye.r * PREVIEW);
    save_png(preview, gallery_path("serpent_outlines.png"));
}

}  // namespace
