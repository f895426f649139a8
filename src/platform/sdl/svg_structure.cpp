#include "platform/sdl/svg_structure.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/sdl/svg_numbers.hpp"
#include "platform/sdl/svg_transform.hpp"

namespace aq {
namespace {

// The rasteriser keeps this many characters of an id and of a reference to one.
constexpr std::size_t kMaxIdLength = 63;
// The rasteriser reads 127 attributes of an element and keeps the styles of 127 nested groups;
// past either it reads the rest otherwise than XML does. The art has at most 9 and 4.
constexpr std::size_t kMaxAttributes = 100;
constexpr std::size_t kMaxDepth = 100;
// Numbers in the art stay within its pictures (the largest side is 1,080); a hundred times
// that keeps every product the rasteriser forms finite in single precision.
constexpr double kMaxNumber = 1e5;
// A transform may magnify by this much at most, and must keep this share of an area: a flatter
// one the rasteriser cannot invert, and it then reads bounds it never set.
constexpr double kMaxMagnification = 1e3;
constexpr double kLeastAreaRatio = 1e-4;
// The rasteriser keeps this many lengths of a dash pattern. Each dash is a stroke of its own,
// and dashes that overlap cost it more than linearly: 10,000 dashes on one line took 1.3 s at
// 1,000 px, 2,000 took 44 ms. The outlines of a picture may hold this many (an upper bound
// from their numbers; the shipped art's most is 1,220).
constexpr int kMaxDashLengths = 8;
constexpr double kMaxDashes = 4000;

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsXmlNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':';
}

bool IsXmlNameChar(char c) {
    return IsXmlNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-' ||
           c == '.';
}

// The size in units of a root's width or height: a number and at most a unit, as the
// rasteriser reads it; -1 for a percentage (a share of nothing to it: the view box is used),
// 0 for anything else.
double RootLength(std::string_view value) {
    while (!value.empty() && IsXmlSpace(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && IsXmlSpace(value.back())) {
        value.remove_suffix(1);
    }
    std::size_t end = 0;
    while (end < value.size() && (std::isdigit(static_cast<unsigned char>(value[end])) != 0 ||
                                  value[end] == '.' || value[end] == '+')) {
        ++end;
    }
    double number = 0;
    int numbers = 0;
    ForEachSvgNumber(value.substr(0, end), [&](double x) {
        number = x;
        return ++numbers == 1;
    });
    const std::string_view unit = value.substr(end);
    if (numbers != 1) {
        return 0;
    }
    if (unit == "%") {
        return -1;
    }
    static constexpr std::string_view kUnits[] = {"",   "px", "pt", "pc", "mm",
                                                  "cm", "in", "em", "ex"};
    return std::find(std::begin(kUnits), std::end(kUnits), unit) != std::end(kUnits) ? number : 0;
}

bool IsGradient(std::string_view name) {
    return name == "linearGradient" || name == "radialGradient";
}

struct OpenElement {
    std::string_view name;
    std::size_t at;
    int stops;
    SvgMatrix transform;  // from the element's user space to the root's
    double dashPeriod;    // of the stroke's dash pattern here, 0 when solid
};

// What a start tag says that is checked once all its attributes are read.
struct TagFacts {
    std::string_view transform;
    std::string_view dashes;
    bool dashesSet = false;
    double extent = 0;  // the sum of the sizes of its geometry's numbers
    double width = -1, height = -1;
    std::string_view viewBox;
};

bool IsShape(std::string_view name) {
    return name == "path" || name == "rect" || name == "circle" || name == "ellipse" ||
           name == "line" || name == "polyline" || name == "polygon";
}

bool IsGeometry(std::string_view attr) {
    return attr == "d" || attr == "points" || attr == "x" || attr == "y" || attr == "width" ||
           attr == "height" || attr == "rx" || attr == "ry" || attr == "cx" || attr == "cy" ||
           attr == "r" || attr == "x1" || attr == "y1" || attr == "x2" || attr == "y2";
}

// A place in the text that must name a gradient: a "url(#id)" or a gradient's href.
struct GradientReference {
    std::string_view id;
    std::size_t at;
};

class SvgReader {
  public:
    explicit SvgReader(std::string_view svg) : s_(svg) {}

    std::string Problem() {
        if (!Document()) {
            return problem_;
        }
        for (const GradientReference& r : references_) {
            if (gradients_.count(r.id) == 0) {
                return At(r.at, "it refers to \"#" + std::string(r.id) +
                                    "\", which is no gradient of this picture");
            }
        }
        return {};
    }

  private:
    std::string At(std::size_t at, const std::string& what) const {
        const auto line =
            1 + std::count(s_.begin(),
                           s_.begin() + static_cast<std::ptrdiff_t>(std::min(at, s_.size())), '\n');
        return "line " + std::to_string(line) + ": " + what;
    }

    bool Fail(std::size_t at, const std::string& what) {
        problem_ = At(at, what);
        return false;
    }

    bool Malformed(std::size_t at, const std::string& what) {
        return Fail(at, "it is not well-formed XML: " + what);
    }

    bool Document() {
        bool rootSeen = false;
        std::size_t i = 0;
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") {
            i = 3;  // a byte order mark
        }
        while (i < s_.size()) {
            const std::size_t lt = std::min(s_.find('<', i), s_.size());
            if (!Text(i, lt, rootSeen)) {
                return false;
            }
            if (lt == s_.size()) {
                break;
            }
            const std::string_view rest = s_.substr(lt);
            const std::size_t gt = s_.find('>', lt);
            if (rest.substr(0, 4) == "<!--") {
                if (!Comment(lt, gt)) {
                    return false;
                }
            } else if (rest.substr(0, 2) == "<?") {
                // A declaration or processing instruction: both readers skip it, and both must
                // see it end at the same '>'.
                if (gt == std::string_view::npos || gt < lt + 3 || s_[gt - 1] != '?') {
                    return Malformed(lt, "a \"<?\" is not closed by the first \"?>\"");
                }
            } else if (rest.substr(0, 2) == "<!") {
                return Malformed(lt,
                                 "it holds a DOCTYPE or CDATA section, which pictures do "
                                 "not use");
            } else if (rest.substr(0, 2) == "</") {
                if (!EndTag(lt, gt)) {
                    return false;
                }
                if (open_.empty()) {
                    rootClosed_ = true;
                }
            } else {
                if (rootClosed_ || (open_.empty() && rootSeen)) {
                    return Malformed(lt, "an element follows the end of the root element");
                }
                if (!StartTag(lt, gt)) {
                    return false;
                }
                rootSeen = true;
                if (open_.empty()) {
                    rootClosed_ = true;  // an empty root element, <svg ... />
                }
            }
            i = gt + 1;
        }
        if (!open_.empty()) {
            return Malformed(open_.back().at, "<" + std::string(open_.back().name) +
                                                  "> is not closed before the end of the file");
        }
        if (!rootSeen) {
            return Malformed(s_.size(), "it has no root element");
        }
        return true;
    }

    // Character data between tags: control characters are not XML, and outside the root only
    // white space may stand.
    bool Text(std::size_t from, std::size_t to, bool rootSeen) {
        for (std::size_t k = from; k < to; ++k) {
            const char c = s_[k];
            if (static_cast<unsigned char>(c) < 0x20 && !IsXmlSpace(c)) {
                return Malformed(k, "it holds the control character " +
                                        std::to_string(static_cast<unsigned char>(c)));
            }
            if (open_.empty() && !IsXmlSpace(c)) {
                return Malformed(k, rootSeen ? "text follows the end of the root element"
                                             : "text comes before the root element");
            }
        }
        return true;
    }

    bool Comment(std::size_t lt, std::size_t gt) {
        // The rasteriser ends a comment at its first '>', so the comment may hold none.
        if (gt == std::string_view::npos || gt < lt + 6 || s_.substr(gt - 2, 2) != "--") {
            return Malformed(lt, s_.find("-->", lt) == std::string_view::npos
                                     ? "a comment is not closed"
                                     : "a comment holds '>'");
        }
        if (s_.substr(lt + 4, gt - 2 - (lt + 4)).find("--") != std::string_view::npos) {
            return Malformed(lt, "a comment holds \"--\"");
        }
        return true;
    }

    std::size_t Name(std::size_t k) const {
        if (k >= s_.size() || !IsXmlNameStart(s_[k])) {
            return k;
        }
        while (k < s_.size() && IsXmlNameChar(s_[k])) {
            ++k;
        }
        return k;
    }

    std::size_t Space(std::size_t k) const {
        while (k < s_.size() && IsXmlSpace(s_[k])) {
            ++k;
        }
        return k;
    }

    bool EndTag(std::size_t lt, std::size_t gt) {
        const std::size_t end = Name(lt + 2);
        if (end == lt + 2 || gt == std::string_view::npos || Space(end) != gt) {
            return Malformed(lt, "an end tag is not \"</name>\"");
        }
        const std::string_view name = s_.substr(lt + 2, end - lt - 2);
        if (open_.empty() || open_.back().name != name) {
            return Malformed(lt, "</" + std::string(name) + "> closes " +
                                     (open_.empty() ? std::string("nothing")
                                                    : "<" + std::string(open_.back().name) + ">"));
        }
        const OpenElement closed = open_.back();
        open_.pop_back();
        return Closed(closed);
    }

    // What a closed element leaves behind: a gradient's stops are now all counted.
    bool Closed(const OpenElement& e) {
        if (IsGradient(e.name) && e.stops == 1) {
            return Fail(e.at,
                        "a gradient has one stop; a gradient needs two or more, or none "
                        "to take those of the gradient it refers to");
        }
        return true;
    }

    bool StartTag(std::size_t lt, std::size_t gt) {
        if (gt == std::string_view::npos) {
            return Malformed(lt, "a tag is not closed by '>'");
        }
        const std::size_t nameEnd = Name(lt + 1);
        if (nameEnd == lt + 1) {
            return Malformed(lt, "'<' is not followed by an element's name");
        }
        const std::string_view name = s_.substr(lt + 1, nameEnd - lt - 1);
        if (!Opened(name, lt)) {
            return false;
        }
        std::vector<std::string_view> names;
        TagFacts facts;
        std::size_t k = nameEnd;
        for (;;) {
            const std::size_t after = Space(k);
            if (after == gt) {
                return Finish(name, lt, facts);
            }
            if (s_[after] == '/') {
                if (after + 1 != gt) {
                    return Malformed(after, "'/' in a tag is not followed by '>'");
                }
                if (after == nameEnd) {
                    // The rasteriser reads a name up to white space: "<stop/>" is a "stop/".
                    return Malformed(
                        lt, "write <" + std::string(name) + " /> with a space before the slash");
                }
                return Finish(name, lt, facts) && Closed(open_.back()) && Pop();
            }
            if (after == k) {
                return Malformed(k, "no space before an attribute of <" + std::string(name) + ">");
            }
            const std::size_t attrEnd = Name(after);
            if (attrEnd == after) {
                return Malformed(after, "a tag holds something that is not an attribute");
            }
            const std::string_view attr = s_.substr(after, attrEnd - after);
            std::size_t q = Space(attrEnd);
            if (q >= gt || s_[q] != '=') {
                return Malformed(after, "the attribute " + std::string(attr) + " has no value");
            }
            q = Space(q + 1);
            if (q >= gt || (s_[q] != '"' && s_[q] != '\'')) {
                return Malformed(after, "the value of " + std::string(attr) + " is not quoted");
            }
            // The tag ends at the first '>' for the rasteriser, so a value holds none.
            const std::size_t close = s_.find(s_[q], q + 1);
            if (close == std::string_view::npos || close > gt) {
                return Malformed(
                    after, "the value of " + std::string(attr) + " holds '>' or is not closed");
            }
            const std::string_view value = s_.substr(q + 1, close - q - 1);
            if (value.find('<') != std::string_view::npos) {
                return Malformed(after, "the value of " + std::string(attr) + " holds '<'");
            }
            if (names.size() == kMaxAttributes) {
                return Fail(after, "<" + std::string(name) + "> has more than " +
                                       std::to_string(kMaxAttributes) + " attributes");
            }
            if (std::find(names.begin(), names.end(), attr) != names.end()) {
                return Malformed(after,
                                 "<" + std::string(name) + "> has " + std::string(attr) + " twice");
            }
            names.push_back(attr);
            if (!Attribute(name, attr, value, after, facts)) {
                return false;
            }
            k = close + 1;
        }
    }

    // An element about to open, placed among those already open.
    bool Opened(std::string_view name, std::size_t at) {
        if (name == "style") {
            return Fail(at,
                        "it holds a <style> sheet, which the rasteriser reads only in part; "
                        "set the attributes on the shapes");
        }
        if (open_.size() == kMaxDepth) {
            return Fail(at, "elements are nested more than " + std::to_string(kMaxDepth) + " deep");
        }
        OpenElement* parent = open_.empty() ? nullptr : &open_.back();
        if (!parent && name != "svg") {
            return Malformed(at, "the root element is <" + std::string(name) + ">, not <svg>");
        }
        if (parent && name == "svg") {
            // The rasteriser takes a nested picture's size for the whole.
            return Fail(at, "an <svg> stands inside the picture");
        }
        if (parent && parent->name == "defs" && !IsGradient(name)) {
            // The rasteriser skips all else there, but still ends a skipped group, and so ends
            // one of the groups around it.
            return Fail(at, "<defs> holds <" + std::string(name) + ">; it may hold only gradients");
        }
        if (parent && parent->name == "stop") {
            return Fail(at, "a <stop> holds <" + std::string(name) + ">; a stop holds nothing");
        }
        if (parent && IsGradient(parent->name) && name != "stop") {
            return Fail(at, "a gradient holds <" + std::string(name) + ">; it may hold only stops");
        }
        if (name == "stop") {
            if (!parent || !IsGradient(parent->name)) {
                return Fail(at, "a <stop> stands outside a gradient");
            }
            ++parent->stops;
        }
        return true;
    }

    bool Pop() {
        open_.pop_back();
        return true;
    }

    // The element of a start tag whose attributes are all read, entered among the open ones
    // (an empty element is closed by the caller).
    bool Finish(std::string_view name, std::size_t at, const TagFacts& facts) {
        const OpenElement* parent = open_.empty() ? nullptr : &open_.back();
        OpenElement e{name, at, 0, parent ? parent->transform : SvgMatrix{},
                      parent ? parent->dashPeriod : 0};
        if (!parent) {
            const double w = facts.width;
            const double h = facts.height;
            std::vector<double> box;
            ForEachSvgNumber(facts.viewBox, [&](double x) {
                box.push_back(x);
                return true;
            });
            // The rasteriser reads a view box up to the first character that is not a number,
            // a space, a comma or '%', and reads the rest as zeros.
            const bool plain = facts.viewBox.find_first_not_of("0123456789.+-eE \t\r\n,") ==
                               std::string_view::npos;
            const bool boxed = plain && box.size() == 4 && box[2] >= 1 && box[3] >= 1;
            const bool wide = w >= 1 || (w < 0 && boxed);
            const bool tall = h >= 1 || (h < 0 && boxed);
            if (!wide || !tall || (!facts.viewBox.empty() && !boxed)) {
                return Fail(at,
                            "the picture does not give its width and height, or its view "
                            "box, as at least 1 unit");
            }
        }
        SvgMatrix own;
        if (!ParseSvgTransform(facts.transform, own)) {
            return Fail(at,
                        "a transform is not a list of matrix, translate, scale, rotate, skewX "
                        "and skewY, each with the numbers it takes");
        }
        if (!facts.transform.empty() && !IsGradient(name)) {
            e.transform = Compose(e.transform, own);
            const SvgMatrix& t = e.transform;
            const double area = std::fabs(t.a * t.d - t.b * t.c);
            const double most =
                std::max({std::fabs(t.a), std::fabs(t.b), std::fabs(t.c), std::fabs(t.d)});
            if (!(most <= kMaxMagnification) || !(area >= kLeastAreaRatio) ||
                !(std::fabs(t.e) <= kMaxNumber * kMaxMagnification) ||
                !(std::fabs(t.f) <= kMaxNumber * kMaxMagnification)) {
                return Fail(at, "a transform magnifies more than " +
                                    std::to_string(static_cast<int>(kMaxMagnification)) +
                                    " times, moves too far or squashes a shape flat");
            }
        }
        if (!facts.transform.empty() && IsGradient(name)) {
            const SvgMatrix& t = own;
            if (!(std::max({std::fabs(t.a), std::fabs(t.b), std::fabs(t.c), std::fabs(t.d)}) <=
                  kMaxMagnification)) {
                return Fail(at, "a gradient's transform magnifies more than " +
                                    std::to_string(static_cast<int>(kMaxMagnification)) + " times");
            }
        }
        if (facts.dashesSet) {
            double period = 0;
            int lengths = 0;
            ForEachSvgNumber(facts.dashes, [&](double x) {
                period += std::fabs(x);
                ++lengths;
                return true;
            });
            if (lengths > kMaxDashLengths) {
                return Fail(at, "a dash pattern has more than " + std::to_string(kMaxDashLengths) +
                                    " lengths");
            }
            e.dashPeriod = lengths % 2 == 1 ? 2 * period : period;
        }
        if (IsShape(name) && e.dashPeriod > 0) {
            // The shape's outline is no longer than 2 pi times the sum of its numbers, stretched
            // by the transform at most by its matrix's norm, while the rasteriser scales the
            // dashes by the transform's mean scale.
            const SvgMatrix& t = e.transform;
            const double stretch = std::sqrt(t.a * t.a + t.b * t.b + t.c * t.c + t.d * t.d);
            const double mean =
                (std::sqrt(t.a * t.a + t.c * t.c) + std::sqrt(t.b * t.b + t.d * t.d)) / 2;
            dashes_ += 2 * 3.14159265358979323846 * facts.extent * stretch / (e.dashPeriod * mean);
            if (!(dashes_ <= kMaxDashes)) {
                return Fail(at, "the dashed outlines could hold more than " +
                                    std::to_string(static_cast<int>(kMaxDashes)) +
                                    " dashes; make the dashes longer");
            }
        }
        open_.push_back(e);
        return true;
    }

    bool Attribute(std::string_view element, std::string_view name, std::string_view value,
                   std::size_t at, TagFacts& facts) {
        // A gradient or a stop opens no group of its own, so the rasteriser applies any other
        // attribute of one to the shapes after it; and it applies transforms only on groups
        // and shapes.
        static constexpr std::string_view kOfGradients[] = {"id",
                                                            "x1",
                                                            "y1",
                                                            "x2",
                                                            "y2",
                                                            "cx",
                                                            "cy",
                                                            "r",
                                                            "fx",
                                                            "fy",
                                                            "gradientUnits",
                                                            "gradientTransform",
                                                            "spreadMethod",
                                                            "xlink:href",
                                                            "href"};
        static constexpr std::string_view kOfStops[] = {"offset", "stop-color", "stop-opacity",
                                                        "id"};
        const auto among = [&](const auto& names) {
            return std::find(std::begin(names), std::end(names), name) != std::end(names);
        };
        if ((IsGradient(element) && !among(kOfGradients)) ||
            (element == "stop" && !among(kOfStops))) {
            return Fail(at, "a <" + std::string(element) + "> carries " + std::string(name) +
                                ", which the rasteriser would apply to the shapes after it");
        }
        if (name == "transform" && element != "svg" && element != "g" && !IsShape(element)) {
            return Fail(at, "a transform on <" + std::string(element) +
                                ">, which the rasteriser does not apply");
        }
        if (name == "style") {
            // Declarations "name: value; ..." read as the attributes they stand for.
            for (std::size_t i = 0; i < value.size();) {
                const std::size_t end = std::min(value.find(';', i), value.size());
                const std::string_view declaration = value.substr(i, end - i);
                const std::size_t colon = declaration.find(':');
                if (colon != std::string_view::npos) {
                    std::string_view n = declaration.substr(0, colon);
                    std::string_view v = declaration.substr(colon + 1);
                    while (!n.empty() && IsXmlSpace(n.front())) {
                        n.remove_prefix(1);
                    }
                    while (!n.empty() && IsXmlSpace(n.back())) {
                        n.remove_suffix(1);
                    }
                    if (n != "style" && !Attribute(element, n, v, at, facts)) {
                        return false;
                    }
                }
                i = end + 1;
            }
            return true;
        }
        if (name == "transform" || name == "gradientTransform") {
            if (!facts.transform.empty()) {
                return Fail(at, "<" + std::string(element) + "> has two transforms");
            }
            facts.transform = value;
        } else if (name == "stroke-dasharray") {
            facts.dashes = value;
            facts.dashesSet = true;
        } else if (open_.empty() && name == "viewBox") {
            facts.viewBox = value;
        }
        const bool numeric = name != "id" && name != "href" && name != "xlink:href" &&
                             name.substr(0, 5) != "xmlns" && name != "class";
        double sum = 0;
        double first = -1;
        if (numeric && !ForEachSvgNumber(value, [&](double x) {
                if (first < 0) {
                    first = std::fabs(x);
                }
                sum += std::fabs(x);
                return std::fabs(x) <= kMaxNumber;
            })) {
            return Fail(at, "the " + std::string(name) + " of <" + std::string(element) +
                                "> holds a number beyond " +
                                std::to_string(static_cast<int>(kMaxNumber)) +
                                " or written with more than " +
                                std::to_string(kMaxSvgNumberLength) + " characters");
        }
        if (IsGeometry(name)) {
            facts.extent += sum;
        }
        if (open_.empty() && (name == "width" || name == "height")) {
            (name == "width" ? facts.width : facts.height) = RootLength(value);
        }
        if (name == "id") {
            if (value.empty() || value.size() > kMaxIdLength) {
                return Fail(at, "an id is empty or longer than " + std::to_string(kMaxIdLength) +
                                    " characters");
            }
            const auto [it, fresh] = ids_.emplace(value, at);
            if (!fresh) {
                return Fail(at, "the id \"" + std::string(value) + "\" is given twice");
            }
            if (IsGradient(element)) {
                gradients_.emplace(value, at);
            }
        }
        if (IsGradient(element) && (name == "xlink:href" || name == "href")) {
            if (value.size() < 2 || value[0] != '#') {
                return Fail(at, "a gradient's href is not \"#id\"");
            }
            references_.push_back({value.substr(1), at});
        }
        // Every paint server reference, in a fill, a stroke or a style attribute alike.
        for (std::size_t u = value.find("url("); u != std::string_view::npos;
             u = value.find("url(", u + 1)) {
            const std::size_t idStart = u + 5;
            std::size_t idEnd = idStart;
            while (idEnd < value.size() && IsXmlNameChar(value[idEnd])) {
                ++idEnd;
            }
            if (u + 4 >= value.size() || value[u + 4] != '#' || idEnd == idStart ||
                idEnd >= value.size() || value[idEnd] != ')' || idEnd - idStart > kMaxIdLength) {
                return Fail(at, "the " + std::string(name) + " of <" + std::string(element) +
                                    "> holds a \"url(\" that is not \"url(#id)\"");
            }
            references_.push_back({value.substr(idStart, idEnd - idStart), at});
        }
        return true;
    }

    std::string_view s_;
    std::string problem_;
    std::vector<OpenElement> open_;
    bool rootClosed_ = false;
    double dashes_ = 0;  // the most dashes the outlines so far could hold
    std::unordered_map<std::string_view, std::size_t> ids_;
    std::unordered_map<std::string_view, std::size_t> gradients_;
    std::vector<GradientReference> references_;
};

}  // namespace

std::string SvgStructureProblem(std::string_view svg) {
    return SvgReader(svg).Problem();
}

}  // namespace aq
