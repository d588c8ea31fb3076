#!/usr/bin/env python3
"""Copies one face out of a TrueType/OpenType collection into a plain font file.

The tables of the face are copied byte for byte; only the container changes,
so that loaders which read the first face of a plain file see the face we
chose. A file that is not a collection is copied as it is.

    extract_face.py COLLECTION INDEX OUTPUT
"""

import struct
import sys


def table_records(data, directory_offset):
    (num_tables,) = struct.unpack_from(">H", data, directory_offset + 4)
    records = []
    for i in range(num_tables):
        tag, checksum, offset, length = struct.unpack_from(
            ">4sIII", data, directory_offset + 12 + 16 * i)
        records.append((tag, checksum, offset, length))
    return records


def single_face(data, index):
    if data[:4] != b"ttcf":
        return data
    (num_fonts,) = struct.unpack_from(">I", data, 8)
    if not 0 <= index < num_fonts:
        raise SystemExit(f"face {index} not in a collection of {num_fonts}")
    (directory_offset,) = struct.unpack_from(">I", data, 12 + 4 * index)
    sfnt_version = data[directory_offset:directory_offset + 4]
    records = sorted(table_records(data, directory_offset))

    num_tables = len(records)
    power = 1
    while power * 2 <= num_tables:
        power *= 2
    header = sfnt_version + struct.pack(
        ">HHHH", num_tables, power * 16, power.bit_length() - 1, num_tables * 16 - power * 16)

    body = bytearray()
    directory = bytearray()
    next_offset = 12 + 16 * num_tables
    for tag, checksum, offset, length in records:
        directory += struct.pack(">4sIII", tag, checksum, next_offset + len(body), length)
        body += data[offset:offset + length]
        body += b"\0" * (-len(body) % 4)
    return bytes(header + directory + body)


def main():
    source, index, output = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(source, "rb") as f:
        data = f.read()
    with open(output, "wb") as f:
        f.write(single_face(data, index))


if __name__ == "__main__":
    main()
