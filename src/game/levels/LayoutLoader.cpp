/*
 * Turns the text of a level layout into a list of placed elements, or into a message that says
 * what stopped it. Loading reads the file, and a parser walks its text line by line in one of four
 * modes: top level, legend, building grid or block grid. Helpers reject a bad line by throwing a
 * LayoutError, which the parser turns into a string of file, line and reason; an empty string
 * means success. Building grids stay relative to a top of 0 until the whole text is read, then the
 * layout rules check the list. A failure leaves the caller's layout empty.
 */
#include "levels/LayoutLoader.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "levels/LayoutRules.h"
#include "levels/LayoutSymbols.h"
#include "levels/LevelVariant.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Printable.h"
#include "platform/display/Geometry.h"

namespace quakemor {

namespace {

// An empty path means that no override is set, and Directory then works out the folder itself.
std::filesystem::path& directoryOverride()
{
    static std::filesystem::path directory;
    return directory;
}

// Carriage returns are stripped too, so files with Windows line ends parse like the others.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string singleQuoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A stream drops trailing zeros, so 2048 prints as 2048 and not as 2048.000000, which
// std::to_string would give.
std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// A failure of the current line; the parser adds the file and the line.
struct LayoutError {
    std::string what;
};

// What one grid character stands for. The brick pointer is what FindBrick returned and is not
// owned here; the name is copied to each brick that the character places.
struct Legend {
    const BrickSymbol* brick;
    std::string name;
};

// Decimal as the format writes it: an optional sign, digits, a fraction with digits on both
// sides of its point, an exponent. Not hexadecimal, not "Infinity", no bare ".5" or "5.", no
// spaces around it.
bool isDecimal(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        // False when no digit was consumed, which is how "5.", ".5" and "1e" are refused.
        return i > from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return false;
    }
    // Anything left over fails the text: "12px" stops at index 2 of 4 and is no number.
    return i == text.size();
}

// An element line's key=value settings.
struct Settings {
    // The transparent comparator lets a string_view key be looked up without building a string.
    std::map<std::string, std::string, std::less<>> values;

    bool has(std::string_view key) const { return values.find(key) != values.end(); }

    // An absent key gives nullopt, so the caller chooses the default; a key that is present but
    // malformed or out of range throws instead of falling back to that default.
    std::optional<double> numberOf(std::string_view key) const
    {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        if (!isDecimal(found->second)) {
            throw LayoutError{"malformed number " + singleQuoted(found->second) + " for " + std::string(key) +
                              ": numbers are decimal, like -24, 2.5 or 1e3"};
        }
        const double value = platform::parseNumber(found->second);
        // Finiteness is tested on its own because a comparison with NaN is false and would let it
        // through the range test.
        if (!std::isfinite(value) || std::abs(value) > LayoutLoader::MAX_COORDINATE) {
            throw LayoutError{std::string(key) + " " + found->second + " lies beyond " +
                              number(LayoutLoader::MAX_COORDINATE) + " px"};
        }
        return value;
    }

    double required(std::string_view key, std::string_view what) const
    {
        const std::optional<double> value = numberOf(key);
        if (!value) throw LayoutError{std::string(what) + " needs " + std::string(key) + "="};
        return *value;
    }
};

// Splits a line into words; a value may be quoted after its '=' to hold spaces.
std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // Quoted and bare pieces join into one word and the quotes themselves are dropped:
        // name="old tower" becomes the single word name=old tower.
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) throw LayoutError{"a quote is not closed"};
                word.append(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                word.push_back(line[i++]);
            }
        }
        result.push_back(std::move(word));
    }
    return result;
}

// Everything before a '#' that is not inside quotes.
std::string_view withoutComment(std::string_view line)
{
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') inQuotes = !inQuotes;
        if (line[i] == '#' && !inQuotes) return line.substr(0, i);
    }
    return line;
}

// Reads the words from index first on as key=value pairs. A key outside the allowed list or given
// twice is an error, so a misspelt setting is reported and not silently ignored.
Settings settingsOf(const std::vector<std::string>& tokens, std::size_t first,
                    std::initializer_list<std::string_view> allowed)
{
    Settings settings;
    for (std::size_t i = first; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // The first '=' splits the word, so a value may hold more of them: name=a=b gives the
        // value a=b. An empty value is kept as an empty string, which numberOf then refuses as a
        // number.
        const std::size_t equals = token.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw LayoutError{"expected key=value, found " + singleQuoted(token)};
        }
        const std::string key = token.substr(0, equals);
        bool known = false;
        std::string keys;
        for (std::string_view candidate : allowed) {
            known = known || candidate == key;
            keys += (keys.empty() ? "" : ", ") + std::string(candidate);
        }
        if (!known) throw LayoutError{"unknown key " + singleQuoted(key) + " (here: " + keys + ")"};
        if (settings.has(key)) throw LayoutError{"key " + singleQuoted(key) + " given twice"};
        settings.values.emplace(key, token.substr(equals + 1));
    }
    return settings;
}

int groupOf(std::string_view text, std::string_view what)
{
    // Three digits at most keep std::stoi below from overflowing. A sign or an empty text is
    // refused, while leading zeros pass: 007 is group 7.
    bool digits = !text.empty() && text.size() <= 3;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        throw LayoutError{std::string(what) + " group " + singleQuoted(text) + " is not a whole number from 0 to " +
                          std::to_string(LayoutLoader::MAX_GROUP)};
    }
    return std::stoi(std::string(text));
}

class Parser {
public:
    Parser(std::string_view fileLabel, LevelLayout& layout) : file_(fileLabel), layout_(layout) {}

    std::string run(std::string_view text)
    {
        // The running count is kept apart from line_, because closeGrid moves line_ back to
        // earlier rows to blame them.
        int lineNumber = 0;
        std::size_t begin = 0;
        try {
            // The bound includes text.size(), so an empty text, or one that ends in a newline,
            // still yields a last empty line; handle ignores it.
            while (begin <= text.size()) {
                const std::size_t end = text.find('\n', begin);
                const std::string_view raw = text.substr(begin, end == std::string_view::npos ? end : end - begin);
                ++lineNumber;
                line_ = lineNumber;
                // Measured on the raw line, so a comment counts towards the limit.
                if (raw.size() > LayoutLoader::MAX_LINE_CHARS) {
                    throw LayoutError{"a line is at most " + std::to_string(LayoutLoader::MAX_LINE_CHARS) +
                                      " characters, this one has " + std::to_string(raw.size())};
                }
                handle(trim(withoutComment(raw)));
                // Tests the raw line, so a line that holds only a comment counts as not blank.
                if (!trim(raw).empty()) lastLine_ = lineNumber;
                if (end == std::string_view::npos) break;
                begin = end + 1;
            }
            if (mode_ != Mode::Top) {
                // The end of the text is where the missing 'end' shows, but the message points at
                // the line that opened the section.
                line_ = sectionLine_;
                throw LayoutError{sectionTitle() + " is not closed with 'end'"};
            }
        } catch (const LayoutError& error) {
            return file_ + ":" + std::to_string(line_) + ": " + error.what;
        }
        return finish();
    }

private:
    enum class Mode { Top, Legend, Building, Block };

    // The elements that one building grid added, its box first and then its bricks, which finish
    // moves onto the ground. They are held as an index and a count because the element list may
    // reallocate while it grows.
    struct PendingBuilding {
        std::size_t first;
        std::size_t count;
        int rows;
    };

    void handle(std::string_view line)
    {
        // Blank and comment lines are skipped inside a grid as well, so they add no empty row; an
        // empty row is written with '.'.
        if (line.empty()) return;
        // Grid rows are taken whole and not split into words. The line is already trimmed, so
        // indentation does not shift columns, and a row that reads exactly "end" closes the grid
        // even if e, n and d are legend characters.
        if (mode_ == Mode::Building || mode_ == Mode::Block) {
            if (line == "end") {
                closeGrid();
            } else {
                addRow(line);
            }
            return;
        }
        // The line is trimmed and not empty here, so there is at least one word and tokens[0]
        // exists.
        const std::vector<std::string> tokens = words(line);
        if (mode_ == Mode::Legend) {
            if (tokens[0] == "end" && tokens.size() == 1) {
                mode_ = Mode::Top;
            } else {
                addLegend(tokens);
            }
            return;
        }
        const std::string& head = tokens[0];
        if (head == "legend") {
            if (tokens.size() != 1) throw LayoutError{"'legend' stands alone on its line"};
            mode_ = Mode::Legend;
            sectionLine_ = line_;
        } else if (head == "building" || head == "block") {
            openGrid(tokens);
        } else if (head == "end") {
            throw LayoutError{"'end' without a legend, building or block to close"};
        } else {
            addElement(tokens);
        }
    }

    void addLegend(const std::vector<std::string>& tokens)
    {
        const std::string& key = tokens[0];
        // The key is one visible ASCII character. '.' is kept out because grids use it for an
        // empty cell.
        if (key.size() != 1 || key[0] <= ' ' || key[0] > '~' || key[0] == '.' || key[0] == '=' || key[0] == '"') {
            throw LayoutError{"a legend entry begins with one character other than '.', '=', '\"' and '#', found " +
                              singleQuoted(key)};
        }
        if (tokens.size() < 2) throw LayoutError{"legend " + singleQuoted(key) + " names no brick symbol"};
        const BrickSymbol* brick = LayoutSymbols::FindBrick(tokens[1]);
        if (brick == nullptr) {
            throw LayoutError{(LayoutSymbols::IsKnown(tokens[1]) ? singleQuoted(tokens[1]) + " is not a brick symbol"
                                                                 : "unknown symbol " + singleQuoted(tokens[1])) +
                              " in legend " + singleQuoted(key)};
        }
        const Settings settings = settingsOf(tokens, 2, {"name"});
        // Entries stay for the rest of the file, so a later legend section may add characters but
        // not redefine one.
        if (legend_.count(key[0]) != 0) throw LayoutError{"legend " + singleQuoted(key) + " is defined twice"};
        legend_.emplace(key[0], Legend{brick, settings.has("name") ? settings.values.at("name") : ""});
    }

    void openGrid(const std::vector<std::string>& tokens)
    {
        const bool building = tokens[0] == "building";
        if (tokens.size() < 2) throw LayoutError{tokens[0] + " needs its group number"};
        group_ = groupOf(tokens[1], tokens[0]);
        // A building takes no y: finish derives it from the ground line, and a y written here is
        // reported as an unknown key.
        const Settings settings =
            building ? settingsOf(tokens, 2, {"x"}) : settingsOf(tokens, 2, {"x", "y"});
        gridX_ = settings.required("x", tokens[0]);
        gridY_ = building ? 0.0 : settings.required("y", tokens[0]);
        rows_.clear();
        rowLines_.clear();
        mode_ = building ? Mode::Building : Mode::Block;
        sectionLine_ = line_;
    }

    void addRow(std::string_view row)
    {
        if (row.size() > LayoutLoader::MAX_GRID_COLUMNS) {
            throw LayoutError{sectionTitle() + ": a row is at most " + std::to_string(LayoutLoader::MAX_GRID_COLUMNS) +
                              " cells wide, this one has " + std::to_string(row.size())};
        }
        if (rows_.size() >= LayoutLoader::MAX_GRID_ROWS) {
            throw LayoutError{sectionTitle() + " has more than " + std::to_string(LayoutLoader::MAX_GRID_ROWS) + " rows"};
        }
        for (char c : row) {
            if (c == '.') continue;
            if (c == ' ' || c == '\t') throw LayoutError{"a grid row writes '.' for an empty cell, not a space"};
            // Checking each character as its row is read puts the error on that row, and lets
            // closeGrid look characters up without meeting an unknown one.
            if (legend_.count(c) == 0) {
                throw LayoutError{"unknown brick character " + singleQuoted(std::string(1, c)) + " (not in a legend above)"};
            }
        }
        rows_.emplace_back(row);
        rowLines_.push_back(line_);
    }

    // Cells outside the grid or past the end of a short row read as empty, so rows may differ in
    // length and closeGrid may look one cell right or down at the edges.
    char cell(std::size_t row, std::size_t column) const
    {
        if (row >= rows_.size() || column >= rows_[row].size()) return '.';
        return rows_[row][column];
    }

    // Turns the collected rows into a box element followed by its bricks, scanning left to right
    // and top to bottom. One cell is 16 px: three rows with the longest 5 cells wide give a box of
    // 80 by 48 px.
    void closeGrid()
    {
        if (rows_.empty()) throw LayoutError{sectionTitle() + " has no rows"};
        std::size_t columns = 0;
        for (const std::string& row : rows_) columns = std::max(columns, row.size());

        const bool building = mode_ == Mode::Building;
        // Taken before the box is pushed, so that the box moves together with its bricks in
        // finish.
        const std::size_t first = layout_.elements.size();
        LayoutElement box;
        box.symbol = building ? "BuildingBox" : "BlockBox";
        box.name = (building ? "building_" : "block_") + std::to_string(group_);
        box.x = gridX_;
        box.y = gridY_;
        box.width = 16.0 * static_cast<double>(columns);
        box.height = 16.0 * static_cast<double>(rows_.size());
        addGroupBox(box);
        push(box);

        // Marks the cells already covered by a brick, so the other three cells of a big brick do
        // not start bricks of their own.
        std::vector<std::vector<bool>> taken(rows_.size(), std::vector<bool>(columns, false));
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                const char ch = cell(r, c);
                if (ch == '.' || taken[r][c]) continue;
                const Legend& entry = legend_.at(ch);
                LayoutElement brick;
                brick.symbol = std::string(entry.brick->name);
                brick.name = entry.name;
                brick.width = brick.height = entry.brick->size();
                // The scan meets a big brick at its top-left cell, and the neighbours must hold
                // the same character and be free. Two rows of "BBBB" make two bricks, centred 16
                // and 48 px from the grid's left edge; two rows of "BBB" make one and then fail at
                // column 3, which has no partner to its right.
                if (entry.brick->size() == 32) {
                    // A big brick fills a 2 by 2 square of cells and is centred on its middle corner.
                    const bool square = cell(r, c + 1) == ch && cell(r + 1, c) == ch && cell(r + 1, c + 1) == ch &&
                                        !taken[r][c + 1] && !(r + 1 < rows_.size() && taken[r + 1][c]);
                    if (!square) {
                        line_ = rowLines_[r];
                        throw LayoutError{singleQuoted(std::string(1, ch)) + " (" + brick.symbol +
                                          ", 32 px) must fill a 2 by 2 square from column " + std::to_string(c + 1)};
                    }
                    taken[r][c] = taken[r][c + 1] = taken[r + 1][c] = taken[r + 1][c + 1] = true;
                    brick.x = gridX_ + 16.0 * static_cast<double>(c + 1);
                    brick.y = gridY_ + 16.0 * static_cast<double>(r + 1);
                } else {
                    taken[r][c] = true;
                    // Half a cell is added to reach the centre: column 2 covers 32 to 48 px, so
                    // its brick lies at 40.
                    brick.x = gridX_ + 16.0 * static_cast<double>(c) + 8.0;
                    brick.y = gridY_ + 16.0 * static_cast<double>(r) + 8.0;
                }
                // The brick is recorded under its own row and not under the 'end' line, and a
                // limit exceeded in push is reported there too.
                line_ = rowLines_[r];
                pushBrick(std::move(brick));
            }
        }
        // Blocks were given their y and are already in place; only buildings wait for the ground
        // line.
        if (building) {
            pending_.push_back({first, layout_.elements.size() - first, static_cast<int>(rows_.size())});
        }
        mode_ = Mode::Top;
    }

    void addElement(const std::vector<std::string>& tokens)
    {
        const std::string& symbol = tokens[0];
        if (!LayoutSymbols::IsKnown(symbol)) throw LayoutError{"unknown symbol " + singleQuoted(symbol)};
        const Settings settings = settingsOf(tokens, 1, {"x", "y", "width", "height", "rotation", "name", "visible"});
        LayoutElement element;
        element.symbol = symbol;
        element.name = settings.has("name") ? settings.values.at("name") : "";
        const bool groundLine = symbol == "GroundScript";
        // The ground line may leave out x, which is then 0; its y is what finish uses.
        element.x = groundLine ? settings.numberOf("x").value_or(0.0) : settings.required("x", symbol);
        element.y = settings.required("y", symbol);
        // Sizes depend on the symbol: a brick falls back to its own size, the three kinds of box
        // must state theirs, and the rest fall back to 0.
        if (const BrickSymbol* brick = LayoutSymbols::FindBrick(symbol)) {
            element.width = settings.numberOf("width").value_or(brick->size());
            element.height = settings.numberOf("height").value_or(brick->size());
        } else if (symbol == "CollisionBox" || symbol == "BuildingBox" || symbol == "BlockBox") {
            element.width = settings.required("width", symbol);
            element.height = settings.required("height", symbol);
        } else {
            element.width = settings.numberOf("width").value_or(0.0);
            element.height = settings.numberOf("height").value_or(0.0);
        }
        if (element.width < 0.0 || element.height < 0.0) throw LayoutError{"a width or height below 0"};
        element.rotation = settings.numberOf("rotation").value_or(0.0);
        if (settings.has("visible")) {
            const std::string& visible = settings.values.at("visible");
            if (visible != "true" && visible != "false") {
                throw LayoutError{"visible is true or false, not " + singleQuoted(visible)};
            }
            element.visible = visible == "true";
        }
        if (symbol == "BuildingBox" || symbol == "BlockBox") {
            const std::string prefix = symbol == "BuildingBox" ? "building_" : "block_";
            if (element.name.rfind(prefix, 0) != 0) {
                throw LayoutError{symbol + " is named " + prefix + "<group>, not " + singleQuoted(element.name)};
            }
            // Called only for its check: it throws when the part after the prefix is not a group
            // number, and its result is not needed.
            groupOf(std::string_view(element.name).substr(prefix.size()), symbol);
            addGroupBox(element);
        }
        if (LayoutSymbols::FindBrick(symbol) != nullptr) {
            pushBrick(std::move(element));
        } else {
            push(std::move(element));
        }
    }

    // The one place that appends an element. It keeps lines_ in step with the list, so lines_[i]
    // is the source line of elements[i], which the rule check receives along with the layout.
    void push(LayoutElement element)
    {
        if (layout_.elements.size() >= LayoutLoader::MAX_ELEMENTS) {
            throw LayoutError{"a layout holds at most " + std::to_string(LayoutLoader::MAX_ELEMENTS) +
                              " elements, bricks included"};
        }
        layout_.elements.push_back(std::move(element));
        lines_.push_back(line_);
    }

    void pushBrick(LayoutElement brick)
    {
        // Bricks have their own limit on top of the one for all elements; grid boxes do not count
        // towards it.
        if (++bricks_ > LayoutLoader::MAX_BRICKS) {
            throw LayoutError{"a layout holds at most " + std::to_string(LayoutLoader::MAX_BRICKS) + " bricks"};
        }
        push(std::move(brick));
    }

    // A group's boxes together stay within one grid's size: a building is one body.
    void addGroupBox(const LayoutElement& box)
    {
        const platform::Rect added{box.x, box.y, box.width, box.height};
        // The key is the box's full name, so building_3 and block_3 are measured apart. The first
        // box of a group sets the extent and later ones widen it, gaps between them included.
        const auto [found, first] = groupExtents_.try_emplace(box.name, added);
        platform::Rect& extent = found->second;
        if (!first) extent = extent.united(added);
        if (extent.width > LayoutLoader::MAX_GROUP_WIDTH || extent.height > LayoutLoader::MAX_GROUP_HEIGHT) {
            throw LayoutError{box.name + "'s boxes span " + number(extent.width) + " by " + number(extent.height) +
                              " px; a group spans at most " + number(LayoutLoader::MAX_GROUP_WIDTH) + " by " +
                              number(LayoutLoader::MAX_GROUP_HEIGHT) + " px"};
        }
    }

    std::string sectionTitle() const
    {
        switch (mode_) {
        case Mode::Legend:
            return "the legend";
        case Mode::Building:
            return "building " + std::to_string(group_);
        case Mode::Block:
            return "block " + std::to_string(group_);
        case Mode::Top:
            break;
        }
        return "the section";
    }

    std::string finish()
    {
        // Buildings stand on the ground line: their boxes' bottoms lie on it.
        const LayoutElement* ground = nullptr;
        // Done after parsing because the ground line may come later in the file than the
        // buildings. If there are several, the last one is used.
        for (const LayoutElement& element : layout_.elements) {
            if (element.symbol == "GroundScript") ground = &element;
        }
        for (const PendingBuilding& building : pending_) {
            if (ground == nullptr) break;
            // With the ground at y 400 and 3 rows the top is 352: the box moves from 0 to 352 and
            // ends at 400, and a small brick in the bottom row moves from 40 to 392.
            const double top = ground->y - 16.0 * building.rows;
            for (std::size_t i = building.first; i < building.first + building.count; ++i) {
                layout_.elements[i].y += top;
            }
        }
        // The rules see the buildings at their final heights, and their message, if there is one,
        // becomes the result of the whole parse.
        return LayoutRules::Check(layout_, lines_, lastLine_, file_);
    }

    std::string file_;
    LevelLayout& layout_;
    Mode mode_ = Mode::Top;
    // The line an error thrown now is reported at, and the one push records for a new element.
    int line_ = 0;
    int sectionLine_ = 0;
    std::map<char, Legend> legend_;
    int group_ = 0;
    double gridX_ = 0.0;
    double gridY_ = 0.0;
    std::vector<std::string> rows_;
    std::vector<int> rowLines_;
    std::vector<PendingBuilding> pending_;
    std::size_t bricks_ = 0;
    std::map<std::string, platform::Rect, std::less<>> groupExtents_;
    std::vector<int> lines_; ///< the line of each element
    int lastLine_ = 0;       ///< the last line that is not blank
};

} // namespace

// The number is padded to two digits: level 3 is level03.layout.
std::string LayoutLoader::FileName(int levelNumber)
{
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.layout", levelNumber);
    return name;
}

// The folder set through SetDirectory comes first, then a "levels" folder beside the art folder,
// then the one in the built-in asset directory when there is no art folder.
std::filesystem::path LayoutLoader::Directory()
{
    if (!directoryOverride().empty()) {
        return directoryOverride();
    }
    std::filesystem::path art = platform::ArtCatalogue::ArtDir();
    if (art.empty()) {
        return std::filesystem::path(QUAKEMOR_ASSET_DIR) / "levels";
    }
    // A path with a trailing separator has no file name, and its parent is the same folder without
    // the separator. Without this step /data/art/ would give /data/art/levels instead of
    // /data/levels.
    if (!art.has_filename()) {
        art = art.parent_path();
    }
    return art.parent_path() / "levels";
}

// Setting an empty path brings back the default search.
void LayoutLoader::SetDirectory(std::filesystem::path directory) { directoryOverride() = std::move(directory); }

std::string LayoutLoader::Load(int levelNumber, LevelLayout& layout)
{
    layout = LevelLayout{};
    if (levelNumber < LevelVariant::FIRST || levelNumber > LevelVariant::LAST) {
        return "there is no level " + std::to_string(levelNumber) + " (levels are " +
               std::to_string(LevelVariant::FIRST) + " to " + std::to_string(LevelVariant::LAST) + ")";
    }
    const std::filesystem::path path = Directory() / FileName(levelNumber);
    const std::string label = path.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Checked before the size, because a failed file_size returns the largest possible value and
    // would be reported as a file that is too big.
    if (error) {
        return platform::Printable(label + ": cannot read the layout (" + error.message() + ")");
    }
    if (size > MAX_FILE_BYTES) {
        return platform::Printable(label + ": a layout is at most " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    // Binary mode keeps the bytes read equal to the size just measured, with no translation of
    // line ends. A file that cannot be opened fails at the read below.
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        return platform::Printable(label + ": cannot read the layout");
    }
    return Parse(text, label, LevelVariant::For(levelNumber).layoutName, layout);
}

std::string LayoutLoader::Parse(std::string_view text, std::string_view fileLabel, std::string_view layoutName,
                                LevelLayout& layout)
{
    layout = LevelLayout{};
    // Set before the parser runs, since the rule check at its end is given this same layout.
    layout.name = std::string(layoutName);
    Parser parser(fileLabel, layout);
    const std::string failure = parser.run(text);
    if (failure.empty()) {
        return "";
    }
    // Drops the elements gathered before the failure, so the caller never sees half a level.
    layout = LevelLayout{};
    return platform::Printable(failure);
}

} // namespace quakemor
