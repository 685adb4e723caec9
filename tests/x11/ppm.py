"""Reads screenshots saved as binary 8-bit PPM files.

python3 ppm.py pixel FILE X Y                      -> "R G B"
python3 ppm.py cells FILE X0 Y0 PITCH ROWS COLS N  -> "row col R G B" per cell: the mean of the
                                                     N x N pixels around each cell's centre
"""
import sys


def load(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            while data[pos:pos + 1] != b'\n':
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b'P6' or int(fields[3]) != 255:
        sys.exit(f"{path}: not an 8-bit binary PPM file")
    return data, pos + 1, int(fields[1])


def rgb(image, x, y):
    data, offset, width = image
    o = offset + 3 * (y * width + x)
    return data[o], data[o + 1], data[o + 2]


def main(argv):
    image = load(argv[2])
    if argv[1] == 'pixel':
        print(*rgb(image, int(argv[3]), int(argv[4])))
    elif argv[1] == 'cells':
        x0, y0, pitch, rows, cols, size = map(int, argv[3:9])
        for r in range(rows):
            for c in range(cols):
                cx, cy = x0 + pitch * c + pitch // 2, y0 + pitch * r + pitch // 2
                total = [0, 0, 0]
                for y in range(cy - size // 2, cy + size // 2):
                    for x in range(cx - size // 2, cx + size // 2):
                        for i, v in enumerate(rgb(image, x, y)):
                            total[i] += v
                print(r, c, *(t // (size * size) for t in total))
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
