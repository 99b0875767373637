/*
 * Loads clip classes from JSON text into one process-wide store and builds clips from them by
 * name. Load clears the store, feeds each file in sorted order to LoadText, then runs Validate
 * once all names are known; an error at any step clears the store again. Inside LoadText the read
 * functions descend from class to layer to key and report bad input by throwing LoadError, which
 * LoadText turns into a message. Find and Create then serve lookups from the same store, so they
 * depend on a load having succeeded.
 */
#include "platform/art/ArtCatalogue.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Trace.h"

namespace quakemor::platform {

namespace {

using Json = nlohmann::json;

// The maps own their entries through shared_ptr. std::less<> on classes and reportedMissing allows
// lookup by string_view; pictures is searched with std::string keys only.
struct CatalogueData {
    std::filesystem::path artDir;
    std::map<std::string, std::shared_ptr<const ClipClass>, std::less<>> classes;
    std::map<std::string, std::shared_ptr<const PictureAsset>> pictures;
    std::set<std::string, std::less<>> reportedMissing;
};

// The store is built on the first call, so use during static initialisation of another source file
// still finds it constructed.
CatalogueData& data()
{
    static CatalogueData instance;
    return instance;
}

// Thrown only inside the loader and turned into the one-line message it returns.
struct LoadError {
    std::string message;
};

// Being noreturn, this may end a function that returns a value, as in color and readAction. It
// must be called beneath the try block in LoadText, the one place that catches LoadError.
[[noreturn]] void fail(const std::string& message) { throw LoadError{message}; }

// The fallback covers an absent key only. A key that is present with another type, null included,
// is an error, so a mistyped value does not quietly become the default.
double number(const Json& object, const char* key, double fallback)
{
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) fail(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

// A number written with a decimal point, such as 2.0, is parsed as floating point and refused
// here.
int integer(const Json& object, const char* key, int fallback)
{
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer()) fail(std::string("\"") + key + "\" must be a whole number");
    return it->get<int>();
}

std::string text(const Json& object, const char* key, const std::string& fallback)
{
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) fail(std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

// Takes an unsigned number as it stands or a "#rrggbb" string: "#ff8800" becomes 0xFF8800, which
// is 16746496.
std::uint32_t color(const Json& object, const char* key, std::uint32_t fallback)
{
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_number_unsigned()) return it->get<std::uint32_t>();
    if (it->is_string()) {
        const std::string value = it->get<std::string>();
        // The length and digit checks come before stoul, which would otherwise accept shorter text
        // or throw something other than LoadError.
        if (value.size() == 7 && value[0] == '#' &&
            value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            return static_cast<std::uint32_t>(std::stoul(value.substr(1), nullptr, 16));
        }
    }
    fail(std::string("\"") + key + "\" must be a colour like \"#ff8800\"");
}

// Starts from a copy of the previous key, so an entry lists just the fields that change. The
// caller checks the frame against the layer's range and order.
Keyframe readKey(const Json& object, const Keyframe& previous)
{
    Keyframe key = previous;
    key.frame = integer(object, "frame", previous.frame);
    key.x = number(object, "x", previous.x);
    key.y = number(object, "y", previous.y);
    // Zero stands for "no scale given", so a uniform scale of 0 has no effect; scaleX and scaleY
    // can still be set to 0. They are read afterwards and win: scale 2 with scaleX 3 gives 3 by 2.
    const double scale = number(object, "scale", 0.0);
    if (scale != 0.0) {
        key.scaleX = scale;
        key.scaleY = scale;
    }
    key.scaleX = number(object, "scaleX", key.scaleX);
    key.scaleY = number(object, "scaleY", key.scaleY);
    key.rotation = number(object, "rotation", previous.rotation);
    key.alpha = number(object, "alpha", previous.alpha);
    // Unlike the other fields, tween is not inherited: each key must ask for it again, and a value
    // that is not a boolean counts as false.
    const auto tween = object.find("tween");
    key.tween = tween != object.end() && tween->is_boolean() && tween->get<bool>();
    return key;
}

// Returns the cached asset when this exact path was read before, so layers that show the same
// picture share one object. A picture that fails is not cached.
std::shared_ptr<const PictureAsset> picture(const std::string& path)
{
    auto& pictures = data().pictures;
    if (const auto it = pictures.find(path); it != pictures.end()) {
        return it->second;
    }
    // This is a plain text match, so a file name that merely contains two dots in a row is refused
    // as well.
    if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) {
        fail("picture \"" + path + "\" must be a path inside the art folder");
    }
    const std::filesystem::path full = data().artDir / path;
    std::ifstream in(full, std::ios::binary);
    if (!in) fail("picture \"" + path + "\" not found");
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto asset = std::make_shared<PictureAsset>();
    asset->path = path;
    asset->fullPath = full.string();
    if (!readSvgSize(buffer.str(), asset->width, asset->height)) {
        fail("picture \"" + path + "\" is not an SVG with a width and height");
    }
    pictures[path] = asset;
    return asset;
}

// Both ends are inclusive. In a clip of 10 frames, no "frames" key gives 1 to 10, the number 5
// gives 5 to 5, and [3, 8] gives 3 to 8.
void readRange(const Json& object, int totalFrames, TimelineLayer& layer)
{
    const auto frames = object.find("frames");
    if (frames == object.end()) {
        layer.firstFrame = 1;
        layer.lastFrame = totalFrames;
    } else if (frames->is_number_integer()) {
        layer.firstFrame = layer.lastFrame = frames->get<int>();
    } else if (frames->is_array() && frames->size() == 2 && (*frames)[0].is_number_integer() &&
               (*frames)[1].is_number_integer()) {
        layer.firstFrame = (*frames)[0].get<int>();
        layer.lastFrame = (*frames)[1].get<int>();
    } else {
        fail("\"frames\" must be a frame or [first, last]");
    }
    // With first at least 1, last at most totalFrames and first not after last, both ends lie
    // inside the clip whichever form was used.
    if (layer.firstFrame < 1 || layer.lastFrame > totalFrames || layer.firstFrame > layer.lastFrame) {
        fail("frames " + std::to_string(layer.firstFrame) + " to " + std::to_string(layer.lastFrame) +
             " are outside 1.." + std::to_string(totalFrames));
    }
}

// The content keys are tested in a fixed order, so a layer that holds several of them takes the
// first of picture, clip, text and rect and ignores the rest.
TimelineLayer readLayer(const Json& object, int totalFrames)
{
    if (!object.is_object()) fail("a layer must be an object");
    TimelineLayer layer;
    if (object.contains("picture")) {
        layer.content = TimelineLayer::Content::Picture;
        layer.picture = picture(text(object, "picture", ""));
    } else if (object.contains("clip")) {
        layer.content = TimelineLayer::Content::Clip;
        layer.clipClass = text(object, "clip", "");
        layer.pose = integer(object, "pose", 0);
    } else if (object.contains("text")) {
        layer.content = TimelineLayer::Content::Text;
        layer.text = text(object, "text", "");
        const std::string font = text(object, "font", "body");
        if (font != "body" && font != "display") fail("\"font\" must be \"body\" or \"display\"");
        layer.font = font == "display" ? TextFont::Display : TextFont::Body;
        layer.textSize = number(object, "size", 12.0);
        layer.color = color(object, "color", 0xFFFFFF);
        const std::string align = text(object, "align", "left");
        if (align == "left") layer.align = TextAlign::Left;
        else if (align == "center") layer.align = TextAlign::Center;
        else if (align == "right") layer.align = TextAlign::Right;
        else fail("\"align\" must be left, center or right");
        layer.width = number(object, "width", 100.0);
        // The default height follows the text size: 12 gives 16.8. The size must therefore be read
        // first.
        layer.height = number(object, "height", layer.textSize * 1.4);
        layer.outline = number(object, "outline", 0.0);
    } else if (object.contains("rect")) {
        // Size and colour come from the nested object, while position, name, frames and keys are
        // still read from the layer itself.
        const Json& rect = object.at("rect");
        if (!rect.is_object()) fail("\"rect\" must be an object");
        layer.content = TimelineLayer::Content::Shape;
        layer.width = number(rect, "width", 0.0);
        layer.height = number(rect, "height", 0.0);
        layer.color = color(rect, "color", 0x000000);
    } else {
        fail("a layer needs a picture, clip, text or rect");
    }
    layer.instanceName = text(object, "name", "");
    readRange(object, totalFrames, layer);
    // Only an explicit false turns mouse or visible off; an absent key or a value of another type
    // leaves the flag true.
    const auto mouse = object.find("mouse");
    layer.mouseEnabled = mouse == object.end() || !mouse->is_boolean() || mouse->get<bool>();
    const auto visibleFlag = object.find("visible");
    layer.visible = visibleFlag == object.end() || !visibleFlag->is_boolean() || visibleFlag->get<bool>();

    Keyframe first;
    // The layer's own x, y, scale and so on form the first key. Its frame is set again after
    // readKey because a stray "frame" entry on the layer would otherwise move it, and keys must
    // begin at firstFrame.
    first.frame = layer.firstFrame;
    first = readKey(object, first);
    first.frame = layer.firstFrame;
    layer.keys.push_back(first);
    if (const auto keys = object.find("keys"); keys != object.end()) {
        if (!keys->is_array()) fail("\"keys\" must be an array");
        for (const Json& entry : *keys) {
            if (!entry.is_object() || !entry.contains("frame")) fail("each key needs a \"frame\"");
            // Each entry builds on the key before it: after x 10 at frame 1, an entry with frame 5
            // and y 20 keeps x at 10.
            Keyframe key = readKey(entry, layer.keys.back());
            if (key.frame < layer.firstFrame || key.frame > layer.lastFrame) {
                fail("key frame " + std::to_string(key.frame) + " is outside the layer's frames");
            }
            // An entry on the same frame replaces the key it inherited from, which lets "keys"
            // refine the first frame. Together with the order check this keeps the frames strictly
            // ascending.
            if (key.frame == layer.keys.back().frame) {
                layer.keys.back() = key;
            } else if (key.frame < layer.keys.back().frame) {
                fail("keys must be in frame order");
            } else {
                layer.keys.push_back(key);
            }
        }
    }
    return layer;
}

// "sequence": one picture per frame (or per "each" frames), from "start".
void readSequence(const Json& object, ClipClass& definition)
{
    if (!object.is_object() || !object.contains("pictures") || !object.at("pictures").is_array()) {
        fail("\"sequence\" needs a \"pictures\" array");
    }
    const int each = integer(object, "each", 1);
    int frame = integer(object, "start", 1);
    if (each < 1) fail("\"each\" must be at least 1");
    for (const Json& entry : object.at("pictures")) {
        if (!entry.is_string()) fail("sequence pictures must be strings");
        // The whole object is copied, so position, name, keys and other layer settings apply to
        // each picture of the sequence.
        Json layerJson = object;
        layerJson.erase("pictures");
        layerJson.erase("each");
        layerJson.erase("start");
        layerJson["picture"] = entry;
        // With start 3 and each 2 the pictures cover frames 3 to 4, 5 to 6 and so on. A sequence
        // that runs past the clip's end is refused by readRange.
        layerJson["frames"] = Json::array({frame, frame + each - 1});
        definition.layers.push_back(readLayer(layerJson, definition.totalFrames));
        frame += each;
    }
}

FrameAction readAction(const Json& value, int totalFrames)
{
    FrameAction action;
    if (value.is_string() && value.get<std::string>() == "stop") {
        action.kind = FrameAction::Kind::Stop;
        return action;
    }
    // Exactly one entry is required, so an object that names two actions falls through to the
    // error at the end, as does a target that is not a whole number.
    if (value.is_object() && value.size() == 1) {
        const auto entry = value.begin();
        const std::string& kind = entry.key();
        const Json& target = entry.value();
        if ((kind == "gotoAndPlay" || kind == "gotoAndStop") && target.is_number_integer()) {
            action.kind = kind == "gotoAndPlay" ? FrameAction::Kind::GotoAndPlay : FrameAction::Kind::GotoAndStop;
            action.frame = target.get<int>();
            if (action.frame < 1 || action.frame > totalFrames) fail("an action goes to a frame outside the clip");
            return action;
        }
    }
    fail("an action must be \"stop\", {\"gotoAndPlay\": N} or {\"gotoAndStop\": N}");
}

// Builds the definition apart from the store, so a failure part way through leaves no half-read
// class behind.
std::shared_ptr<ClipClass> readClass(const std::string& name, const Json& object, const std::string& file)
{
    if (!object.is_object()) fail("a class must be an object");
    auto definition = std::make_shared<ClipClass>();
    definition->name = name;
    definition->file = file;
    // The frame count is read before layers and actions because both are checked against it.
    definition->totalFrames = integer(object, "frames", 1);
    if (definition->totalFrames < 1 || definition->totalFrames > 10000) fail("\"frames\" must be 1 to 10000");
    if (const auto layers = object.find("layers"); layers != object.end()) {
        if (!layers->is_array()) fail("\"layers\" must be an array");
        for (const Json& layer : *layers) {
            if (layer.is_object() && layer.contains("sequence")) {
                // A sequence expands at its place in the list, which keeps the back-to-front order
                // of the layers around it.
                readSequence(layer.at("sequence"), *definition);
            } else {
                definition->layers.push_back(readLayer(layer, definition->totalFrames));
            }
        }
    }
    if (const auto actions = object.find("actions"); actions != object.end()) {
        if (!actions->is_object()) fail("\"actions\" must be an object of frame: action");
        for (const auto& [frameText, value] : actions->items()) {
            int frame = 0;
            try {
                std::size_t used = 0;
                frame = std::stoi(frameText, &used);
                // stoi stops at the first character it cannot use, so "12a" would pass as 12;
                // comparing the used length turns it into 0, which the range check below refuses.
                if (used != frameText.size()) frame = 0;
            } catch (...) {
                // Text without a number and values too large for int both throw, and end in the
                // same range error.
                frame = 0;
            }
            if (frame < 1 || frame > definition->totalFrames) fail("action on frame \"" + frameText + "\" outside the clip");
            definition->actions[frame] = readAction(value, definition->totalFrames);
        }
    }
    return definition;
}

} // namespace

// Searches the text for the root tag instead of parsing XML. On false, width and height may
// already have been changed, so callers should use them only after true.
bool readSvgSize(const std::string& svgText, double& width, double& height)
{
    const std::size_t start = svgText.find("<svg");
    if (start == std::string::npos) return false;
    const std::size_t end = svgText.find('>', start);
    if (end == std::string::npos) return false;
    const std::string_view tag(svgText.data() + start, end - start);
    // The value of key="..." in the root tag; the key must follow white space.
    const auto attribute = [&tag](std::string_view key, std::string& value) {
        for (std::size_t at = tag.find(key); at != std::string_view::npos; at = tag.find(key, at + 1)) {
            // The white space test keeps "stroke-width" from matching a search for "width".
            const char before = at > 0 ? tag[at - 1] : ' ';
            if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
            std::size_t i = at + key.size();
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t')) ++i;
            // A longer name that merely starts with the key has no equals sign here, so the search
            // moves on.
            if (i >= tag.size() || tag[i] != '=') continue;
            ++i;
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t')) ++i;
            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
            const char quote = tag[i];
            const std::size_t close = tag.find(quote, i + 1);
            if (close == std::string_view::npos) return false;
            value = std::string(tag.substr(i + 1, close - i - 1));
            return true;
        }
        return false;
    };
    std::string w, h, viewBox;
    // Both attributes are needed; with just one, the viewBox decides. stod reads the leading
    // number, so "120px" gives 120. When both are present but unusable the result is false, with
    // no second try through viewBox.
    if (attribute("width", w) && attribute("height", h)) {
        try {
            width = std::stod(w);
            height = std::stod(h);
        } catch (...) {
            return false;
        }
        return width > 0.0 && height > 0.0;
    }
    if (attribute("viewBox", viewBox)) {
        std::istringstream in(viewBox);
        // The first two numbers are read only to step past them: "0 0 64 32" gives width 64 and
        // height 32.
        double minX = 0, minY = 0;
        if (in >> minX >> minY >> width >> height) return width > 0.0 && height > 0.0;
    }
    return false;
}

// Adds to the classes already in the store and stops at the first error. Classes read before that
// error stay until Clear, which Load calls itself but a direct caller must do.
std::string ArtCatalogue::LoadText(const std::string& catalogueText, const std::string& fileLabel,
                                   const std::filesystem::path& artDir)
{
    // picture resolves paths against the stored folder, so this must be set before any class is
    // read.
    data().artDir = artDir;
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    const Json document = Json::parse(catalogueText, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return fileLabel + ": not a JSON object of clip classes";
    }
    for (const auto& [name, object] : document.items()) {
        if (name.starts_with("//")) continue; // comments
        try {
            // A parsed object holds each name once, so a clash here comes from an earlier LoadText
            // call.
            if (data().classes.count(name) != 0) {
                fail("defined twice (also in " + data().classes.find(name)->second->file + ")");
            }
            // The right side of an assignment is evaluated first, so when readClass throws, no
            // null entry is left under the name.
            data().classes[name] = readClass(name, object, fileLabel);
        } catch (const LoadError& error) {
            return fileLabel + ": class " + name + ": " + error.message;
        }
    }
    return "";
}

std::string ArtCatalogue::Load(const std::filesystem::path& artDir)
{
    Clear();
    data().artDir = artDir;
    std::error_code ec;
    // The error_code form reports an unreadable path as false instead of throwing.
    if (!std::filesystem::is_directory(artDir, ec)) {
        return artDir.string() + ": art folder not found";
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(artDir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the load order, and so the first error
    // reported, the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string label = std::filesystem::relative(file, artDir, ec).string();
        if (std::string error = LoadText(buffer.str(), label, artDir); !error.empty()) {
            Clear();
            return error;
        }
    }
    // This waits until all files are in, because a clip may nest a class from a file that sorts
    // later.
    if (std::string error = Validate(); !error.empty()) {
        Clear();
        return error;
    }
    return "";
}

std::string ArtCatalogue::Validate()
{
    // Unknown nested classes, then cycles (a clip that contains itself would never finish building).
    for (const auto& [name, definition] : data().classes) {
        for (const TimelineLayer& layer : definition->layers) {
            if (layer.content == TimelineLayer::Content::Clip && !Has(layer.clipClass)) {
                return definition->file + ": class " + name + ": nested clip \"" + layer.clipClass + "\" is not defined";
            }
        }
    }
    std::map<std::string, int, std::less<>> state; // 1 visiting, 2 done
    // Depth-first walk: meeting a class still marked 1 means the path has come back to it, as in A
    // to B to A. Mark 2 lets a class shared by several parents be walked once.
    std::function<bool(const std::string&)> visit = [&](const std::string& name) {
        int& mark = state[name];
        if (mark == 1) return false;
        if (mark == 2) return true;
        mark = 1;
        // The lookup result is used without a test because the first pass has shown that each
        // nested name exists.
        for (const TimelineLayer& layer : data().classes.find(name)->second->layers) {
            if (layer.content == TimelineLayer::Content::Clip && !visit(layer.clipClass)) return false;
        }
        state[name] = 2;
        return true;
    };
    for (const auto& [name, definition] : data().classes) {
        if (!visit(name)) {
            return definition->file + ": class " + name + ": contains itself through its nested clips";
        }
    }
    return "";
}

// The art folder path is kept. Definitions already handed out by Find live on through their
// shared_ptr.
void ArtCatalogue::Clear()
{
    data().classes.clear();
    data().pictures.clear();
    data().reportedMissing.clear();
}

bool ArtCatalogue::Has(std::string_view className) { return data().classes.find(className) != data().classes.end(); }

// Returns null for an unknown name and writes no trace, unlike Create.
std::shared_ptr<const ClipClass> ArtCatalogue::Find(std::string_view className)
{
    const auto it = data().classes.find(className);
    return it == data().classes.end() ? nullptr : it->second;
}

ClipPtr ArtCatalogue::Create(std::string_view className)
{
    if (auto definition = Find(className)) {
        return std::make_shared<Clip>(std::move(definition));
    }
    // insert reports true only for a new name, so a missing class requested repeatedly is traced
    // once until Clear.
    if (data().reportedMissing.insert(std::string(className)).second) {
        Trace("Missing art class: " + std::string(className));
    }
    // The ClipClass defaults give one frame and no layers, so callers get a usable clip and need
    // no null check.
    auto empty = std::make_shared<ClipClass>();
    empty->name = std::string(className);
    return std::make_shared<Clip>(std::move(empty));
}

// The names come out in ascending order, as the map keeps them.
std::vector<std::string> ArtCatalogue::ClassNames()
{
    std::vector<std::string> names;
    for (const auto& [name, definition] : data().classes) names.push_back(name);
    return names;
}

const std::filesystem::path& ArtCatalogue::ArtDir() { return data().artDir; }

} // namespace quakemor::platform
