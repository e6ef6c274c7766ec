// What Vantrel.exe carries, read back with the system's own functions: its
// version record, its icon (image for image the .ico file), the About
// photograph and the manifest that makes it dpi-aware.

#include "tests/win32/files.h"
#include "tests/win32/game.h"
#include "tests/win32/harness.h"
#include "ui/win32/accessible.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/photograph.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

namespace vantrel::win32test {

namespace {

// One named string of the version record and the exact text it must hold.
struct VersionString {
    std::wstring_view name;
    std::wstring_view value;
};

constexpr std::array<VersionString, 6> VersionStrings{{
    {L"CompanyName", L"Tolmar Soft International"},
    {L"ProductName", L"Halvik"},
    {L"FileVersion", L"1.00"},
    {L"ProductVersion", L"1.00"},
    {L"InternalName", L"Vantrel"},
    {L"OriginalFilename", L"Vantrel.exe"},
}};

void versionRecord(Context& context)
{
    Checks& checks = context.checks;
    const std::wstring& path = context.options.game;
    DWORD ignored = 0;
    // A size of zero means there is no version record, so it has to be ruled out before a buffer
    // is made and read into.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    checks.require(size > 0, "the program has a version record");
    // VerQueryValueW copies nothing: the pointers it gives below lead into this buffer, which
    // therefore has to stay alive and unchanged to the end of the test.
    std::vector<std::uint8_t> record(size);
    checks.require(GetFileVersionInfoW(path.c_str(), 0, size, record.data()) != FALSE, "the version record reads");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // A lone backslash asks for the root block, the fixed binary part that stands apart from the
    // strings checked further down.
    checks.require(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed,
                   "the version record has its fixed part");
    checks.equal(fixed->dwSignature, DWORD{0xFEEF04BD}, "the fixed part's signature");
    // The high word is the major number and the low word the minor one, so 0x00010000 reads as
    // 1.0. The low half, checked next, holds the two numbers after that.
    checks.equal(fixed->dwFileVersionMS, DWORD{0x00010000}, "the file version 1.0");
    checks.equal(fixed->dwFileVersionLS, DWORD{0}, "the file version's low half");
    checks.equal(fixed->dwProductVersionMS, DWORD{0x00010000}, "the product version 1.0");
    checks.equal(fixed->dwFileType, DWORD{VFT_APP}, "the file type");

    WORD* translation = nullptr;
    // The value is a list of pairs of 16-bit words, language then code page. Four bytes are one
    // whole pair, the least needed for the two reads that follow.
    checks.require(
        VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
            length >= 4,
        "the version record names its language");
    checks.equal(translation[0], WORD{0x409}, "the language");
    checks.equal(translation[1], WORD{1200}, "the code page");

    wchar_t block[32]{};
    // The strings are filed under language and code page as eight hexadecimal digits: 0x409 and
    // 1200, which is 0x04B0, give "\StringFileInfo\040904b0\". That is 25 characters, so the 32 of
    // the block are enough.
    swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    for (const VersionString& expected : VersionStrings) {
        const std::wstring query = block + std::wstring(expected.name);
        wchar_t* value = nullptr;
        // True only when the string is there and has an address. A missing string is reported by
        // its name and its value is then not looked at, while the loop goes on to the others.
        const bool found =
            VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value;
        checks.check(found, "the version record has " + toUtf8(expected.name));
        if (found)
            checks.equal(toUtf8(value), toUtf8(expected.value), toUtf8(expected.name));
    }
}

// Keeps the first name it is given and stops the enumeration with FALSE. Only the pointer is
// stored: for a resource known by number the pointer is itself the number, so it still means
// something after the call.
BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    *reinterpret_cast<LPWSTR*>(found) = name;
    return FALSE;
}

void iconIsTheIcoFile(Context& context)
{
    Checks& checks = context.checks;
    const std::optional<Bytes> ico = readFile(context.options.icon);
    checks.require(ico && ico->size() >= 6, "the .ico file reads");
    const std::span<const std::uint8_t> file(*ico);
    // An .ico file opens with three 16-bit words: a zero, the type, which is 1 for an icon, and
    // the number of images.
    checks.require(readLittleEndian<std::uint16_t>(file, 0) == 0 && readLittleEndian<std::uint16_t>(file, 2) == 1,
                   "the .ico file is an icon");
    const auto count = readLittleEndian<std::uint16_t>(file, 4);

    const ResourceFile program(context.options.game);
    checks.require(program.isOpen(), "the program opens for its resources");
    LPWSTR first = nullptr;
    // The result is not looked at, since the function also returns FALSE when its callback stops
    // it, as firstName does.
    EnumResourceNamesW(program.module(), RT_GROUP_ICON, &firstName, reinterpret_cast<LONG_PTR>(&first));
    checks.check(IS_INTRESOURCE(first) && reinterpret_cast<ULONG_PTR>(first) == vantrel::win32::ProgramIconResource,
                 "the program's first icon, the one the shell shows, is the smiley");

    const auto group = program.resource(RT_GROUP_ICON, vantrel::win32::ProgramIconResource);
    checks.require(group && group->size() >= 6, "the program has the icon group");
    checks.equal(readLittleEndian<std::uint16_t>(*group, 4), count, "the number of images in the icon");
    // Both directories have a six-byte header, then 14 bytes an image in the program and 16 in the
    // file. Two images, for example, need 34 and 38 bytes. Checked here because the loop below
    // reads the entries directly.
    checks.require(group->size() >= 6 + 14u * count && file.size() >= 6 + 16u * count,
                   "the icon directories are whole");

    std::vector<int> sizes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;  // in the .ico file
        const std::size_t member = 6 + 14 * i; // in the group resource
        const std::string what = "icon image " + std::to_string(i);
        // The first 12 bytes of an entry mean the same in both forms, the image's length being the
        // last four of them. After that they differ: the file gives a four-byte offset, the
        // program the two-byte number of an RT_ICON resource.
        for (std::size_t field = 0; field < 12; ++field)
            checks.equal(int{(*group)[member + field]}, int{file[entry + field]},
                         what + ": directory byte " + std::to_string(field));
        const auto size = readLittleEndian<std::uint32_t>(file, entry + 8);
        const auto offset = readLittleEndian<std::uint32_t>(file, entry + 12);
        // The images are separate resources in the program, and this number is the link from the
        // group to one of them.
        const auto id = readLittleEndian<std::uint16_t>(*group, member + 12);
        const auto image = program.resource(RT_ICON, id);
        checks.require(image.has_value(), what + " is in the program");
        checks.require(offset + size <= file.size(), what + " is whole in the .ico file");
        checks.check(std::equal(image->begin(), image->end(), file.begin() + offset, file.begin() + offset + size) &&
                         image->size() == size,
                     what + " has the bytes of the .ico file's image");
        // The width has one byte, which cannot hold 256, so the format writes that size as 0.
        sizes.push_back(file[entry] == 0 ? 256 : file[entry]);
    }
    // The sizes the title bar and the task bar ask for at 96 dpi.
    for (const int wanted : {16, 32})
        checks.check(std::find(sizes.begin(), sizes.end(), wanted) != sizes.end(),
                     "the icon has a " + std::to_string(wanted) + "-pixel image");
}

void photographIsTheBmpFile(Context& context)
{
    Checks& checks = context.checks;
    const ResourceFile program(context.options.game);
    checks.require(program.isOpen(), "the program opens for its resources");
    const auto photo = program.resource(RT_RCDATA, vantrel::win32::PhotographResource);
    checks.require(photo.has_value(), "the program has the photograph");
    // The program carries it as PNG, a third smaller than the .bmp file.
    constexpr std::array<std::uint8_t, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so that the comparison never reads beyond the end of a short
    // resource.
    checks.check(photo->size() > pngSignature.size() &&
                     std::equal(pngSignature.begin(), pngSignature.end(), photo->begin()),
                 "the photograph is a PNG");
    const std::optional<Bytes> bmp = readFile(context.options.photo);
    // A bitmap file starts with a 14-byte header whose first two bytes are the letters B and M.
    checks.require(bmp && bmp->size() > 14 && (*bmp)[0] == 'B' && (*bmp)[1] == 'M', "the .bmp file reads");
    // Two thirds written in whole numbers: against a .bmp of 60,000 bytes, the PNG has to stay
    // under 40,000.
    checks.check(photo->size() * 3 < bmp->size() * 2,
                 "the PNG is a third smaller than the .bmp: " + std::to_string(photo->size()) + " bytes against " +
                     std::to_string(bmp->size()));

    // Windows reads the file, and decodes the program's PNG as the run time does, as the same picture.
    const std::optional<Picture> fromFile = loadBmp(context.options.photo);
    checks.require(fromFile.has_value(), "the system reads the .bmp file");
    // Windows' imaging component is reached through COM, which has to be ready on this thread
    // first. Declared before the bitmap, this object also outlives it.
    const win32::ComApartment apartment;
    const win32::OwnedBitmap decoded = win32::decodePicture(program.module(), vantrel::win32::PhotographResource);
    checks.require(decoded != nullptr, "Windows' imaging component decodes the photograph");
    BITMAP info{};
    GetObjectW(decoded.get(), sizeof info, &info);
    // 24 bits is one byte each for red, green and blue, with no alpha channel.
    checks.equal(info.bmBitsPixel, WORD{24}, "the photograph's bits a pixel");
    const std::optional<Picture> fromProgram = pixelsOf(decoded.get());
    checks.require(fromProgram.has_value(), "the photograph's pixels read back");
    // The size is also given as plain numbers, because comparing the two pictures alone would not
    // notice if both had been changed alike.
    checks.equal(fromProgram->width, 153, "the photograph's width");
    checks.equal(fromProgram->height, 115, "the photograph's height");
    // Width and height are compared before the pixels, since the same run of pixels could belong
    // to pictures of different shapes.
    checks.check(fromProgram->width == fromFile->width && fromProgram->height == fromFile->height &&
                     fromProgram->pixels == fromFile->pixels,
                 "the photograph shows the pixels of the .bmp file");
}

void manifestAsksForPerMonitorDpi(Context& context)
{
    Checks& checks = context.checks;
    const ResourceFile program(context.options.game);
    checks.require(program.isOpen(), "the program opens for its resources");
    const auto manifest = program.resource(RT_MANIFEST, vantrel::win32::ManifestResource);
    checks.require(manifest.has_value(), "the program has a manifest");
    // A view on the resource's own bytes, with their length given because nothing promises a
    // terminating zero. The manifest is searched as text and not parsed, so the wanted pieces are
    // matched letter for letter.
    const std::string_view text(reinterpret_cast<const char*>(manifest->data()), manifest->size());
    for (const std::string_view wanted : {"<dpiAwareness", "PerMonitorV2", "<dpiAware", "true/pm", "asInvoker"})
        checks.check(text.find(wanted) != std::string_view::npos, "the manifest says " + std::string(wanted));
}

// The system resolves the manifest's dependency on Common Controls 6: in the
// program's activation context, comctl32.dll is loaded from that version's
// side-by-side assembly. (Wine's copy there reports version 5 to
// DllGetVersion, so the folder it comes from is what tells.)
void manifestBringsCommonControls6(Context& context)
{
    Checks& checks = context.checks;
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // Without this flag the system would ignore the resource name set below; the source is the
    // program itself, and its manifest is picked by that name.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = context.options.game.c_str();
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    const HANDLE activation = CreateActCtxW(&request);
    // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, so a test for null would miss it.
    checks.require(activation != INVALID_HANDLE_VALUE,
                   "the system makes an activation context of the manifest, error " + std::to_string(GetLastError()));
    ULONG_PTR cookie = 0;
    // The context holds for this thread from here to the matching deactivation, and the library
    // has to be loaded in between.
    checks.check(ActivateActCtx(activation, &cookie) != FALSE, "the activation context activates");
    // Asked for by its bare name, so that the active context decides which copy is loaded; a full
    // path would leave the manifest out of it.
    const HMODULE controls = LoadLibraryW(L"comctl32.dll");
    std::wstring path(MAX_PATH, L'\0');
    if (controls) {
        // The path is read while the library is still held, since its handle may mean nothing once
        // it is freed.
        path.resize(GetModuleFileNameW(controls, path.data(), MAX_PATH));
        FreeLibrary(controls);
    }
    // The context is left and released before the load is judged, so that a failed check does not
    // leave it active on the thread for the tests that follow.
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(activation);
    checks.require(controls != nullptr, "comctl32.dll loads");
    std::string folder = toUtf8(path);
    // Windows file names ignore case, so the folder is lowered before the search. The step through
    // unsigned char is needed because std::tolower is undefined for negative values, which the
    // bytes of a non-ASCII path can be.
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // A side-by-side folder carries the assembly's name and its version. Both are looked for,
    // because the name alone would also fit another version of the controls.
    checks.check(folder.find("microsoft.windows.common-controls_") != std::string::npos &&
                     folder.find("_6.0.") != std::string::npos,
                 "comctl32.dll comes from the assembly of Common Controls 6: " + folder);
}

const std::array<TestCase, 5> Cases{{
    {"the version record", &versionRecord},
    {"the icon is the .ico file", &iconIsTheIcoFile},
    {"the photograph has the .bmp file's pixels", &photographIsTheBmpFile},
    {"the manifest asks for per-monitor dpi", &manifestAsksForPerMonitorDpi},
    {"the manifest brings Common Controls 6", &manifestBringsCommonControls6},
}};

} // namespace

std::span<const TestCase> resourceCases()
{
    // The table has static storage, so the span returned stays valid after the call.
    return Cases;
}

} // namespace vantrel::win32test
