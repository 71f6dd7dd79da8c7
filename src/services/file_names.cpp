/*
 * Brings typed names, listing patterns and directory entries to one upper-case 8.3 form in code
 * page bytes, and compares them in that form. Typed text goes through splitDrive and then
 * splitName, while a directory entry is first decoded by codePageNameOf. No state is kept between
 * calls. Typed text that breaks a rule fails with an error number, whereas an unusable directory
 * entry gives an empty result, so that a scan can pass over it.
 */
#include "services/file_names.hpp"

#include <algorithm>
#include <system_error>

#include "machine/code_page_437.hpp"
#include "machine/failure.hpp"

namespace varnok {

namespace {

constexpr std::size_t baseLength = 8;
constexpr std::size_t extensionLength = 3;

enum class Wildcards { refused, allowed };

// Changes ASCII letters only. Codes above 127 stay as they are, so two names that differ in the
// case of an accented letter are different names.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

// The forbidden characters of the old systems, and the path separators of this one.
bool forbidden(char c, Wildcards wildcards) {
    // Where char is signed, a code such as 130 would be negative and count as below 32 without
    // this cast.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32) {
        return true;
    }
    if (wildcards == Wildcards::refused && (c == '*' || c == '?')) {
        return true;
    }
    return std::string_view("\"+,:;<=>[]|/\\").find(c) != std::string_view::npos;
}

// Trims after cutting, so blanks that the cut leaves at the end go too: "REPORT  1" at length 8
// becomes "REPORT  " and then "REPORT".
std::string_view cutPart(std::string_view part, std::size_t length) {
    part = part.substr(0, std::min(part.size(), length));
    while (!part.empty() && part.back() == ' ') {
        part.remove_suffix(1);
    }
    return part;
}

struct Parts {
    std::string base;
    std::string extension;
};

// Checks the characters and splits at the one dot; nothing if the name breaks a rule.
std::optional<Parts> splitName(std::string_view name, Wildcards wildcards) {
    for (char c : name) {
        if (forbidden(c, wildcards)) {
            return std::nullopt;
        }
    }
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    // Only the first dot splits, so "A.B.C" leaves "B.C" here and is refused. "A." has an empty
    // extension and means the same as "A".
    if (extension.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    Parts parts{upperCase(cutPart(base, baseLength)),
                upperCase(cutPart(extension, extensionLength))};
    // Refuses "", "." and ".TXT", and also a base of blanks alone, which the trimming has emptied.
    if (parts.base.empty()) {
        return std::nullopt;
    }
    return parts;
}

std::optional<int> driveIndex(std::string_view driveText) {
    if (driveText.size() != 1) {
        return std::nullopt;
    }
    const char letter = upper(driveText[0]);
    if (letter < 'A' || letter > 'D') {
        return std::nullopt;
    }
    return letter - 'A';
}

// The name is a view into the text given to splitDrive, so that text must outlive it.
struct Split {
    int drive;
    std::string_view name;
};

// A colon straight after the drive's colon comes from a drive answer such as "A:", which names
// no drive; it is not a bad character of the name proper.
Split splitDrive(std::string_view fileName, DiskAccess access) {
    auto colon = fileName.find(':');
    // For "A::X" the colon moves from 1 to 2, the drive text becomes "A:" and is refused for its
    // length. Stopping at the first colon would report ":X" as a bad name instead.
    while (colon != std::string_view::npos && colon + 1 < fileName.size() &&
           fileName[colon + 1] == ':') {
        ++colon;
    }
    const std::optional<int> drive =
        colon == std::string_view::npos ? std::nullopt : driveIndex(fileName.substr(0, colon));
    if (!drive) {
        fail(access == DiskAccess::read ? err::fileNotFound : err::diskNotReady);
    }
    return {*drive, fileName.substr(colon + 1)};
}

void fillField(std::array<char, 11>& fields, std::size_t first, std::size_t length,
               std::string_view part) {
    for (std::size_t i = 0; i < length; ++i) {
        if (i < part.size() && part[i] == '*') {
            std::fill(fields.begin() + static_cast<long>(first + i),
                      fields.begin() + static_cast<long>(first + length), '?');
            return;
        }
        fields[first + i] = i < part.size() ? part[i] : ' ';
    }
}

std::array<char, 11> fieldsOf(std::string_view base, std::string_view extension) {
    std::array<char, 11> fields{};
    fillField(fields, 0, baseLength, base);
    fillField(fields, baseLength, extensionLength, extension);
    return fields;
}

struct Utf8Character {
    char32_t value;
    std::size_t length;
};

// The well-formed UTF-8 character at i, or nothing.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Length 0 marks bytes that cannot begin a character: the continuation bytes 0x80 to 0xBF, and
    // 0xC0 and 0xC1, which could only start overlong forms.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        return std::nullopt;
    }
    // The mask keeps the lead byte's value bits. For 0xC3 0xA9 the length is 2, the mask 0x1F and
    // the start value 3; the loop then makes 3 * 64 + 0x29 = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = value << 6 | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length and refuses overlong forms: 0xE0 0x80 0x80 decodes to 0,
    // below the 0x800 that three bytes need. Surrogates and values past 0x10FFFF go as well.
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Character{value, length};
}

// The code 128..255 that shows the character, if one does.
std::optional<std::uint8_t> upperCodeOf(char32_t character) {
    for (int code = 128; code < 256; ++code) {
        if (unicodeOfCp437(static_cast<std::uint8_t>(code)) == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

} // namespace

std::string FileName::stored() const {
    return extension.empty() ? base : base + "." + extension;
}

std::string FileName::onDisk() const {
    std::string name;
    for (const char c : stored()) {
        const auto code = static_cast<unsigned char>(c);
        // Codes below 128 bypass the conversion and stay single bytes; codePageNameOf is the way
        // back.
        name += code < 128 ? std::string(1, c) : utf8FromCp437(std::string(1, c));
    }
    return name;
}

std::optional<std::string> codePageNameOf(std::string_view entry) {
    std::string name;
    for (std::size_t i = 0; i < entry.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(entry, i);
        if (!character) {
            // One malformed byte makes the whole entry raw. What was decoded before it is dropped,
            // so a name is never half converted.
            return std::string(entry); // not UTF-8: an older version's raw codes
        }
        i += character->length;
        if (character->value < 128) {
            name += static_cast<char>(character->value);
            continue;
        }
        const std::optional<std::uint8_t> code = upperCodeOf(character->value);
        if (!code) {
            return std::nullopt; // a character this system cannot type
        }
        name += static_cast<char>(*code);
    }
    return name;
}

FileName parseFileName(std::string_view fileName, DiskAccess access) {
    const Split split = splitDrive(fileName, access);
    const std::optional<Parts> parts = splitName(split.name, Wildcards::refused);
    if (!parts) {
        fail(err::badFileName);
    }
    return FileName{split.drive, parts->base, parts->extension};
}

FilePattern parseFilePattern(std::string_view pattern) {
    const Split split = splitDrive(pattern, DiskAccess::read);
    // "A:" alone thus lists the whole drive: "*.*" fills all eleven positions with "?".
    const std::string_view name = split.name.empty() ? std::string_view("*.*") : split.name;
    const std::optional<Parts> parts = splitName(name, Wildcards::allowed);
    if (!parts) {
        fail(err::badFileName);
    }
    return FilePattern{split.drive, fieldsOf(parts->base, parts->extension)};
}

std::optional<FileName> storedEntryName(std::string_view diskEntry) {
    const std::optional<std::string> decoded = codePageNameOf(diskEntry);
    if (!decoded) {
        return std::nullopt;
    }
    const std::string_view entry = *decoded;
    const std::optional<Parts> parts = splitName(entry, Wildcards::refused);
    if (!parts) {
        return std::nullopt;
    }
    // An entry does not tell its drive, so 0 is only a filler; matchesPattern compares no drives.
    FileName name{0, parts->base, parts->extension};
    // "longfilename.txt" is cut to LONGFILE.TXT, which differs from LONGFILENAME.TXT, so the entry
    // is left out. "NAME." is left out too, as its stored form has no dot.
    if (name.stored() != upperCase(entry)) {
        return std::nullopt; // the name was cut or lost blanks: not one this system can open
    }
    return name;
}

bool matchesPattern(const FilePattern& pattern, const FileName& name) {
    const std::array<char, 11> fields = fieldsOf(name.base, name.extension);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A "?" also matches a padding blank, so "A?" finds "A" as well as "AB", and "*.*" finds
        // names without an extension.
        if (pattern.fields[i] != '?' && pattern.fields[i] != fields[i]) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> findEntry(const std::filesystem::path& directory,
                                               const FileName& name, bool onlyFiles) {
    const std::string wanted = name.stored();
    std::optional<std::string> found;
    bool foundExact = false;
    std::error_code error;
    // The error-code forms keep a failing scan from throwing: it ends, and the best entry found
    // until then is the answer.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        const std::optional<std::string> decoded = codePageNameOf(entry);
        if (!decoded || upperCase(*decoded) != wanted) {
            continue;
        }
        std::error_code statusError;
        // Links are followed, so a link to a directory is passed over. An entry whose status
        // cannot be read counts as no directory and stays a candidate.
        if (onlyFiles && std::filesystem::is_directory(it->path(), statusError)) {
            continue;
        }
        const bool exact = *decoded == wanted;
        // Directory order is arbitrary, so the choice must not depend on it. README.TXT beats the
        // other spellings; without it, "Readme.txt" wins over "readme.txt", being first by byte
        // value.
        if (!found || (exact && !foundExact) || (exact == foundExact && entry < *found)) {
            found = entry;
            foundExact = exact;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    // Gives the spelling found on disk, which on a case-sensitive file system is the only one that
    // opens.
    return directory / *found;
}

} // namespace varnok
