// JPEG decoding through the platform layer against libjpeg alone on the same bytes, so that
// the layer's own cost (error handling, source manager, QImage) shows as the difference.
// Sizes: a ship piece (95 x 95) and the full-screen background (1680 x 1050).
#include "platform/Picture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Smooth shading with some texture, like a painted picture, at the usual quality and 4:2:0 chroma.
Bytes MakeJpeg(int width, int height) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // jpeg_mem_dest has libjpeg allocate and grow the output buffer itself and sets outSize when
    // compression finishes, so the copy into a vector and the free at the end must come after
    // jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // libjpeg picks its defaults from in_color_space, so that field must be set before this call;
    // the defaults give YCbCr with 2x2 chroma sampling.
    jpeg_set_defaults(&cinfo);
    // TRUE clamps the scaled quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    // A fixed seed makes every call with the same size give the same bytes, so runs compare like
    // with like.
    unsigned noise = 12345;
    while (cinfo.next_scanline < cinfo.image_height) {
        const double v = double(cinfo.next_scanline) / height;
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            noise = noise * 1103515245u + 12345u;
            // Bits 16 to 19 of the state give 0 to 15; minus 8 gives grain from -8 to 7.
            const int grain = int((noise >> 16) & 15) - 8;
            const double wave = 40 * std::sin(12 * u + 7 * v) * std::cos(9 * v - 5 * u);
            // At the top-left pixel u = v = 0 and wave = 0, so the colour is (230, 160, 40) plus
            // the grain in each channel; clamping keeps the sum of shading, wave and grain in a
            // byte.
            row[3 * x] = (unsigned char)std::clamp(int(230 - 150 * v + wave) + grain, 0, 255);
            row[3 * x + 1] = (unsigned char)std::clamp(int(160 - 60 * v + wave * 0.5 + 60 * u) + grain, 0, 255);
            row[3 * x + 2] = (unsigned char)std::clamp(int(40 + 160 * v - wave) + grain, 0, 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// The function-local statics are encoded once, at the first call, so no iteration pays for the
// encoding; any value of which other than 0 selects the large picture.
const Bytes& Picture(int which) {
    static const Bytes small = MakeJpeg(95, 95);
    static const Bytes large = MakeJpeg(1680, 1050);
    return which == 0 ? small : large;
}

void Report(benchmark::State& state, int width, int height, std::size_t fileBytes) {
    // Items are pixels, so the reported rate is pixels per second: 9025 per iteration for the ship
    // piece.
    state.SetItemsProcessed(state.iterations() * std::int64_t(width) * height);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(fileBytes) +
                   " bytes; items = pixels");
}

void BM_DecodeJpeg(benchmark::State& state, int which) {
    const Bytes& jpeg = Picture(which);
    // The size comes from the last iteration and stays 0 if none ran.
    int width = 0, height = 0;
    for (auto _ : state) {
        QImage image = platform::DecodeJpeg(jpeg.data(), jpeg.size());
        // Without this the unused decode result could be optimised away.
        benchmark::DoNotOptimize(image.constBits());
        width = image.width();
        height = image.height();
    }
    Report(state, width, height, jpeg.size());
}

// The plain libjpeg decode the layer is built on: its own memory source, no setjmp, a malloc'd buffer.
void BM_LibjpegOnly(benchmark::State& state, int which) {
    const Bytes& jpeg = Picture(which);
    int width = 0, height = 0;
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        // Three bytes per RGB pixel: 285 bytes for a 95-pixel row.
        const std::size_t stride = std::size_t(cinfo.output_width) * 3;
        auto* pixels = static_cast<unsigned char*>(std::malloc(stride * cinfo.output_height));
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW rows[1] = {pixels + cinfo.output_scanline * stride};
            jpeg_read_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_decompress(&cinfo);
        width = int(cinfo.output_width);
        height = int(cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    Report(state, width, height, jpeg.size());
}

// Each size is registered for both decoders side by side, so their times can be read as pairs.
BENCHMARK_CAPTURE(BM_DecodeJpeg, ship_95x95, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LibjpegOnly, ship_95x95, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeJpeg, background_1680x1050, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LibjpegOnly, background_1680x1050, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
