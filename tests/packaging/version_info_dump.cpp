// Prints the version record of a Windows executable, as wrestool extracts it
// raw (a VS_VERSIONINFO tree), one line per field, so that a test can compare
// it with what the game's resource script declares. Any malformed node is an
// error: a record that Explorer would misread must not pass.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A decoded header. The offsets count from the start of the whole record and not from the node, so
// they can be used on the data directly.
struct Node {
    std::size_t begin = 0;
    // One past the node's last byte. Padding before the next sibling is not included.
    std::size_t end = 0;
    // Counted in 16-bit units when the type is 1 (text) and in bytes when it is 0 (binary).
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::string key;
    std::size_t valueBegin = 0;
    // Never past `end`; equal to it when the node has no children.
    std::size_t childrenBegin = 0;
};

// Rounds up to a multiple of four and leaves one unchanged: 38 becomes 40, and 40 stays 40.
std::size_t align4(std::size_t offset)
{
    return (offset + 3) & ~std::size_t{3};
}

// Little-endian, so the bytes 34 12 give 0x1234. The bounds check here covers the other readers
// too, as they fetch their data through this function.
std::uint16_t word(const Bytes& data, std::size_t offset)
{
    if (offset + 2 > data.size())
        throw std::runtime_error("record ends inside a 16-bit field at " + std::to_string(offset));
    return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

std::uint32_t dword(const Bytes& data, std::size_t offset)
{
    return static_cast<std::uint32_t>(word(data, offset)) | (static_cast<std::uint32_t>(word(data, offset + 2)) << 16);
}

// Expects a whole code point, not half of a surrogate pair; utf16() joins pairs before calling.
// U+00A9 takes the two-byte branch and becomes C2 A9.
void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads UTF-16LE text from offset up to its NUL; a key must have one before
// limit, a value may fill its field without one. Returns the text and the
// offset just past it.
std::pair<std::string, std::size_t> utf16(const Bytes& data, std::size_t offset, std::size_t limit, bool terminated)
{
    std::string text;
    while (true) {
        // Tested before each unit, so nothing past the limit is read. A single byte left over
        // counts as the end as well.
        if (offset + 2 > limit) {
            if (!terminated)
                return {text, offset};
            throw std::runtime_error("unterminated text at " + std::to_string(offset));
        }
        std::uint32_t unit = word(data, offset);
        offset += 2;
        if (unit == 0)
            return {text, offset};
        if (unit >= 0xD800 && unit < 0xDC00) {
            if (offset + 2 > limit)
                throw std::runtime_error("lone surrogate at " + std::to_string(offset));
            const std::uint32_t low = word(data, offset);
            if (low < 0xDC00 || low >= 0xE000)
                throw std::runtime_error("lone surrogate at " + std::to_string(offset));
            offset += 2;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            throw std::runtime_error("lone surrogate at " + std::to_string(offset));
        }
        appendUtf8(text, unit);
    }
}

// One node: wLength, wValueLength, wType, szKey, padding, Value, padding, children.
Node readNode(const Bytes& data, std::size_t begin, std::size_t limit)
{
    Node node;
    node.begin = begin;
    const std::uint16_t length = word(data, begin);
    // Six bytes are the three header words. Refusing anything shorter also guarantees that
    // children() moves forward with each node, where a length of zero would keep it in place for
    // ever.
    if (length < 6 || begin + length > limit)
        throw std::runtime_error("node at " + std::to_string(begin) + " has a bad length " + std::to_string(length));
    node.end = begin + length;
    node.valueLength = word(data, begin + 2);
    node.type = word(data, begin + 4);
    if (node.type > 1)
        throw std::runtime_error("node at " + std::to_string(begin) + " has a bad type " + std::to_string(node.type));
    // The key starts after the six header bytes, and its NUL must come before the node's own end.
    auto [key, afterKey] = utf16(data, begin + 6, node.end, true);
    node.key = std::move(key);
    // For the root, 6 header bytes and the 32 of "VS_VERSION_INFO" with its NUL end at 38, so the
    // value begins at 40.
    node.valueBegin = align4(afterKey);
    const std::size_t valueBytes = node.type == 1 ? std::size_t{node.valueLength} * 2 : node.valueLength;
    if (node.valueBegin + valueBytes > node.end)
        throw std::runtime_error("value of \"" + node.key + "\" runs past its node");
    // A node's length may leave out the padding after its value, so the aligned offset can lie
    // beyond the end. Clamping it makes such a node childless.
    node.childrenBegin = std::min(align4(node.valueBegin + valueBytes), node.end);
    return node;
}

// Reads the direct children alone; callers descend a level by calling it again on a result. Each
// child is held to its parent's end.
std::vector<Node> children(const Bytes& data, const Node& parent)
{
    std::vector<Node> nodes;
    std::size_t offset = parent.childrenBegin;
    while (offset < parent.end) {
        nodes.push_back(readNode(data, offset, parent.end));
        // Steps over the padding between siblings. After the last child this may pass the parent's
        // end, which ends the loop as well.
        offset = align4(nodes.back().end);
    }
    return nodes;
}

void expect(bool condition, const std::string& message)
{
    if (!condition)
        throw std::runtime_error(message);
}

// `digits` is a minimum width, so a larger value is printed in full. Eight digits, the widest
// asked for here, fit the buffer with the prefix and the NUL.
std::string hex(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::string version(std::uint32_t high, std::uint32_t low)
{
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." + std::to_string(low >> 16) + "."
           + std::to_string(low & 0xFFFF);
}

// Writes the fixed block first and then the nested blocks in the order of the record. Any failed
// check leaves by an exception, possibly after some lines have been written to `out`.
void dump(const Bytes& data, std::ostream& out)
{
    const Node root = readNode(data, 0, data.size());
    expect(root.key == "VS_VERSION_INFO", "the root is \"" + root.key + "\", not VS_VERSION_INFO");
    // Checked before the reads at fixed offsets below, the last of which ends at byte 44 of these
    // 52.
    expect(root.type == 0 && root.valueLength == 52, "the root carries no VS_FIXEDFILEINFO");
    const std::size_t fixed = root.valueBegin;
    expect(dword(data, fixed) == 0xFEEF04BD, "VS_FIXEDFILEINFO has a bad signature");
    out << "fixed struct-version " << hex(dword(data, fixed + 4), 8) << '\n'
        << "fixed file-version " << version(dword(data, fixed + 8), dword(data, fixed + 12)) << '\n'
        << "fixed product-version " << version(dword(data, fixed + 16), dword(data, fixed + 20)) << '\n'
        << "fixed flags-mask " << hex(dword(data, fixed + 24), 2) << '\n'
        << "fixed flags " << hex(dword(data, fixed + 28), 2) << '\n'
        << "fixed os " << hex(dword(data, fixed + 32), 8) << '\n'
        << "fixed type " << hex(dword(data, fixed + 36), 2) << '\n'
        << "fixed subtype " << hex(dword(data, fixed + 40), 2) << '\n';

    for (const Node& info : children(data, root)) {
        if (info.key == "StringFileInfo") {
            for (const Node& table : children(data, info)) {
                expect(table.valueLength == 0, "string table " + table.key + " has a value");
                for (const Node& string : children(data, table)) {
                    expect(string.type == 1, "string " + string.key + " is not text");
                    expect(children(data, string).empty(), "string " + string.key + " has children");
                    // The value's length bounds the text, so a missing NUL is accepted, and a NUL
                    // that comes earlier ends it. readNode() has already checked that the length
                    // fits the node.
                    const std::string value =
                        utf16(data, string.valueBegin, string.valueBegin + string.valueLength * 2, false).first;
                    out << "string " << table.key << ' ' << string.key << '=' << value << '\n';
                }
            }
        } else if (info.key == "VarFileInfo") {
            for (const Node& var : children(data, info)) {
                // Each entry is two 16-bit words. A length that is no multiple of four would make
                // the loop below read past the value.
                expect(var.type == 0 && var.valueLength % 4 == 0, "variable " + var.key + " is not a list of pairs");
                for (std::size_t at = var.valueBegin; at < var.valueBegin + var.valueLength; at += 4)
                    out << "var " << var.key << ' ' << hex(word(data, at), 4) << ' ' << word(data, at + 2) << '\n';
            }
        } else {
            throw std::runtime_error("unknown block \"" + info.key + "\"");
        }
    }
}

} // namespace

// Exits with 0 for a well-formed record, 1 for a malformed one and 2 when the arguments are wrong
// or the file cannot be opened.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " VERSION-RESOURCE\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << argv[1] << ": cannot open\n";
        return 2;
    }
    const Bytes data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    try {
        // The dump is collected first, so a record that fails halfway prints an error and no
        // partial listing.
        std::ostringstream out;
        dump(data, out);
        std::cout << out.str();
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
