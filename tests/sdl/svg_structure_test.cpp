// The structure check before the rasteriser: it passes every shipped picture and the forms our
// art could use, and refuses what the rasteriser would read out of bounds or read otherwise
// than XML does, each with its line; every input the fuzzer found crashing is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/svg_limits.hpp"
#include "platform/sdl/svg_structure.hpp"

namespace aq {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kOpen = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>";
const std::string kTwoStops =
    "<stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>";

std::string Picture(const std::string& body) {
    return kOpen + body + "</svg>";
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

std::string ManyAttributes(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += " a" + std::to_string(i) + "=''";
    }
    return out;
}

TEST(SvgStructure, PassesEveryShippedPicture) {
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(AQ_SOURCE_DIR "/assets")) {
        if (entry.path().extension() == ".svg") {
            ++pictures;
            EXPECT_EQ(SvgStructureProblem(Read(entry.path())), "") << entry.path();
        }
    }
    EXPECT_GT(pictures, 50);
}

TEST(SvgStructure, PassesTheFormsOurArtMayUse) {
    const std::string cases[] = {
        "<?xml version='1.0' encoding='UTF-8'?>\n<!-- a note -->\n" + Picture("<g />") + "\n",
        "\xEF\xBB\xBF" + Picture("<rect width='8' height='8' />"),
        Picture("<defs><linearGradient id='a'>" + kTwoStops +
                "</linearGradient><radialGradient id='b' xlink:href='#a'/>"
                "<linearGradient id='c' href='#b'></linearGradient></defs>"
                "<rect width='8' height='8' fill='url(#c)' stroke = \"url(#a)\"/>"
                "<circle r='2' style='fill:url(#b);stroke:none'/>"),
        // A gradient used before it is defined, as SVG allows.
        Picture("<rect width='8' height='8' fill='url(#late)'/>"
                "<linearGradient id='late'>" +
                kTwoStops + "</linearGradient>"),
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>",
        Picture("<g\n  fill='#fff'\r\n\t>text &amp; more</g >"),
        // Colours and ids hold no numbers; the shipped art's own transforms and dashes.
        Picture("<linearGradient id='g1e99'>" + kTwoStops +
                "</linearGradient><rect width='8' height='8' fill='#1E9999' "
                "stroke='url(#g1e99)'/>"),
        Picture("<g transform='translate(64 104) scale(0.87) translate(-64 -104)'><g "
                "transform='translate(128 0) scale(-1 1)'><path d='M0 4H120' "
                "stroke-dasharray='6 6'/></g></g>"),
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1080 540'/>",
        "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='2in' viewBox='0,0,8,8'/>",
        Picture("<g" + ManyAttributes(99) + "/>" + Repeat("<g>", 98) + Repeat("</g>", 98)),
    };
    for (const std::string& svg : cases) {
        EXPECT_EQ(SvgStructureProblem(svg), "") << svg;
    }
}

TEST(SvgStructure, RefusesWhatTheRasteriserWouldMisreadWithItsLine) {
    struct Case {
        std::string svg;
        const char* reason;
    };
    const Case cases[] = {
        // Gradients and their stops.
        {Picture("\n<linearGradient id='a'><stop offset='0' stop-color='#000'/></linearGradient>"),
         "line 2: a gradient has one stop"},
        {Picture("<linearGradient id='a'/><stop offset='0'/><stop offset='1'/>"),
         "a <stop> stands outside a gradient"},
        {Picture("<linearGradient id='a'><stop/><stop offset='1'/></linearGradient>"),
         "write <stop /> with a space"},
        {Picture("<linearGradient id='a'><stop offset='0'/><linearGradient id='b'>" + kTwoStops +
                 "</linearGradient><stop offset='1'/></linearGradient>"),
         "a gradient holds <linearGradient>"},
        {Picture("<linearGradient id='a'><stop offset='0'><g/></stop><stop/></linearGradient>"),
         "a <stop> holds <g>"},
        // References.
        {Picture("<rect width='8' height='8' fill='url(#sky)'/>"),
         "refers to \"#sky\", which is no gradient"},
        {Picture("<g id='a'/><rect width='8' height='8' fill='url(#a)'/>"),
         "refers to \"#a\", which is no gradient"},
        {Picture("<rect width='8' height='8' fill='url(#sky'/>"),
         "\"url(\" that is not \"url(#id)\""},
        {Picture("<rect width='8' height='8' style='fill:url(sky)'/>"),
         "\"url(\" that is not \"url(#id)\""},
        {Picture("<linearGradient id='a' xlink:href=''/>"), "href is not \"#id\""},
        {Picture("<linearGradient id='a' xlink:href='#gone'/>"), "refers to \"#gone\""},
        {Picture("<g id='a'/><g id='a'/>"), "the id \"a\" is given twice"},
        {Picture("<g id='" + std::string(64, 'x') + "'/>"), "longer than 63 characters"},
        {Picture("<style>.a { fill: red</style><rect class='a'/>"), "a <style> sheet"},
        // Numbers the rasteriser's single precision does not keep finite, and dashes.
        {Picture("<path d='M40 11e382L58 34H22Z'/>"), "holds a number beyond 100000"},
        // Digits after a '#' that is no colour are numbers to the path reader.
        {Picture("<path d='M0 0#D7D_3h1111111' stroke-dasharray='60 5'/>"),
         "holds a number beyond 100000"},
        {Picture("<circle r='2' style='stroke-width: -200000'/>"), "holds a number beyond"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='0.001' height='8'/>",
         "its width and height, or its view box"},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8'/>",
         "its width and height, or its view box"},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0*0 8 8'/>",
         "its width and height, or its view box"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='abc8' height='8'/>",
         "its width and height, or its view box"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='8'/>",
         "its width and height, or its view box"},
        {Picture("<g transform='scale(100)'><g transform='scale(100)'/></g>"),
         "a transform magnifies more than 1000 times"},
        {Picture("<rect width='8' height='8' transform='matrix(1 1 1 1 0 0)'/>"),
         "squashes a shape flat"},
        {Picture("<rect width='8' height='8' transform='scale(0.001 0.05)'/>"),
         "squashes a shape flat"},
        {Picture("<linearGradient id='a' gradientTransform='scale(5000)'/>"),
         "a gradient's transform magnifies"},
        {Picture("<g transform='matrix(1 2)'/>"), "a transform is not a list of"},
        {Picture("<g transform='xscale(0)'/>"), "a transform is not a list of"},
        {Picture("<g transform='rotate(45 1)'/>"), "a transform is not a list of"},
        {Picture("<rect width='8' height='8' transform='scale(2)' style='transform: scale(0)'/>"),
         "<rect> has two transforms"},
        {Picture("<path d='M1" + std::string(70, '0') + "e-70'/>"),
         "written with more than 63 characters"},
        // What the rasteriser would apply elsewhere than XML places it.
        {Picture("<g><linearGradient id='a' transform='scale(0)'/><rect/></g>"),
         "a <linearGradient> carries transform"},
        {Picture("<linearGradient id='a'><stop offset='0' stroke-dasharray='.01'/>"
                 "<stop offset='1'/></linearGradient>"),
         "a <stop> carries stroke-dasharray"},
        {Picture("<defs><g/></defs>"), "<defs> holds <g>"},
        {Picture("<g" + ManyAttributes(101) + "/>"), "<g> has more than 100 attributes"},
        {Picture(Repeat("<g>", 100) + Repeat("</g>", 100)), "nested more than 100 deep"},
        {Picture("<svg width='0.001' height='0.001'/>"), "an <svg> stands inside the picture"},
        {Picture("<text transform='scale(0)'/>"), "a transform on <text>"},
        {Picture("<path d='M0 0H8' stroke-dasharray='1 1 1 1 1 1 1 1 1'/>"), "more than 8 lengths"},
        {Picture("<g stroke-dasharray='0.1'><circle r='200'/></g>"),
         "could hold more than 4000 dashes"},
        // Each outline alone is within the bound; the two are not.
        {Picture("<g style='stroke-dasharray: 1 1'><circle r='700'/><circle r='700'/></g>"),
         "could hold more than 4000 dashes"},
        // Not well-formed, or cut otherwise by the rasteriser than by XML.
        {Picture("<g>"), "</svg> closes <g>"},
        {kOpen + "<g>", "<g> is not closed before the end"},
        {Picture("</g>"), "</g> closes <svg>"},
        {Picture("<g fill='a>b'/>"), "holds '>' or is not closed"},
        {Picture("<g fill='a<b'/>"), "holds '<'"},
        {Picture("<g fill=red/>"), "is not quoted"},
        {Picture("<g fill/>"), "has no value"},
        {Picture("<g fill='a'fill='b'/>"), "no space before an attribute"},
        {Picture("<g fill='a' fill='b'/>"), "has fill twice"},
        {Picture("<!-- a > b -->"), "a comment holds '>'"},
        {Picture("<!-- a -- b -->"), "a comment holds \"--\""},
        {Picture("<!-- open"), "a comment is not closed"},
        {"<!DOCTYPE svg>" + Picture(""), "DOCTYPE or CDATA"},
        {Picture("< g/>"), "'<' is not followed by an element's name"},
        {Picture("<g / >"), "'/' in a tag is not followed by '>'"},
        {Picture("<g\v/>"), "no space before an attribute"},
        {Picture("\x01"), "the control character 1"},
        {"<g/>", "the root element is <g>, not <svg>"},
        {Picture("") + "<g/>", "an element follows the end of the root element"},
        {"x" + Picture(""), "text comes before the root element"},
        {Picture("") + "x", "text follows the end of the root element"},
        {"<?xml version='1.0'>" + Picture(""), "not closed by the first \"?>\""},
        {"", "it has no root element"},
    };
    for (const Case& c : cases) {
        const std::string problem = SvgStructureProblem(c.svg);
        EXPECT_NE(problem.find(c.reason), std::string::npos)
            << c.svg << "\n  gave: " << (problem.empty() ? "(passed)" : problem);
    }
}

// Each of these made the rasteriser read out of bounds: each is refused before it, through the
// picture loader, as any other broken picture is.
TEST(SvgStructure, RefusesEveryInputTheFuzzerFoundCrashing) {
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(AQ_SOURCE_DIR "/tests/fuzz/known")) {
        ++inputs;
        const std::string text = Read(entry.path());
        const std::string problem =
            SvgOutOfBounds(text).empty() ? SvgStructureProblem(text) : SvgOutOfBounds(text);
        EXPECT_NE(problem, "") << entry.path();
        std::string error;
        EXPECT_EQ(LoadPictureSurface(entry.path(), 64, 64, &error), nullptr) << entry.path();
        EXPECT_EQ(error, "cannot load picture " + entry.path().string() + ": " + problem);
    }
    EXPECT_GE(inputs, 1);
}

}  // namespace
}  // namespace aq
