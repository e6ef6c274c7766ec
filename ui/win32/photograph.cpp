/*
 * Turns a picture in the program's resources into a bitmap that GDI can draw. The bytes pass
 * through a chain of WIC objects (stream, decoder, first frame, converter to 24-bit colour) and
 * are copied into a DIB section. The result, a failure included, is kept, so the work is done once
 * for each picture object.
 */
#include "ui/win32/photograph.h"

#include <wincodec.h>

namespace vantrel::win32 {

namespace {

// Releases a COM interface when it goes.
template <typename Interface>
class Held {
public:
    Held() = default;
    ~Held()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    Interface* operator->() const { return m_pointer; }
    Interface* get() const { return m_pointer; }
    // For calls that store a new reference here; the pointer must still be null, or the reference
    // it held would never be released.
    Interface** out() { return &m_pointer; }

private:
    Interface* m_pointer = nullptr;
};

} // namespace

OwnedBitmap decodePicture(HMODULE module, int resource)
{
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    auto* bytes = loaded ? static_cast<BYTE*>(LockResource(loaded)) : nullptr;
    // Resource memory needs no freeing, and the stream below reads it in place without a copy.
    if (!bytes)
        return {};
    // Released in reverse order, so the factory goes last.
    Held<IWICImagingFactory> factory;
    Held<IWICStream> stream;
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    // The chain stops at the first failure, so no step uses an interface an earlier one did not
    // deliver. COM must already be initialised on this thread, or the first call fails and the
    // result is null.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.out()))) ||
        FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(bytes, SizeofResource(module, found))) ||
        FAILED(
            factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0)
        return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height); // top row first, as the decoder gives it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // A DIB's rows are padded to whole 32-bit words.
    const UINT stride = (width * 3 + 3) / 4 * 4;
    // A width of 5 has 15 bytes of pixels in a row and a stride of (15 + 3) / 4 * 4 = 16. The
    // pixel memory belongs to the bitmap and goes with it.
    if (!bitmap || FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return {};
    return bitmap;
}

bool Photograph::carried() const
{
    // Looks the resource up without decoding it, so a damaged picture still counts as carried.
    return FindResourceW(m_module, MAKEINTRESOURCEW(m_resource), MAKEINTRESOURCEW(10)) != nullptr;
}

HBITMAP Photograph::bitmap() const
{
    // A flag of its own, because a null bitmap may also mean that decoding failed, which is not
    // tried again.
    if (!m_decoded) {
        m_bitmap = decodePicture(m_module, m_resource);
        m_decoded = true;
    }
    return m_bitmap.get();
}

} // namespace vantrel::win32
