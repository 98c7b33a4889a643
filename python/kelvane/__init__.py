# SPDX-License-Identifier: BSD-3-Clause
"""Molecules read from V2000 molfiles and SD files: formula, weight, rings,
pictures and functional groups, from the Kelvane library.

    import kelvane
    for molecule in kelvane.read_sd("compounds.sdf.gz", jobs=4):
        print(molecule.record, molecule.name, molecule.formula, molecule.weight)
"""

import gzip
import io
import os
import warnings

from ._kelvane import Atom, Bond, DamagedRecord, Molecule, _SdStream, __version__

__all__ = ["Atom", "Bond", "DamagedRecord", "DamagedRecordWarning", "Molecule", "read_sd", "__version__"]

for _type in (Atom, Bond, DamagedRecord, Molecule):
    _type.__module__ = __name__

_GZIP_MAGIC = b"\x1f\x8b"


class DamagedRecordWarning(UserWarning):
    """An SD record that read_sd skipped, with the reasons why."""


class _Prefixed(io.RawIOBase):
    """Bytes already read from a stream, then the rest of it."""

    def __init__(self, head, rest):
        self._head = head
        self._rest = rest

    def readable(self):
        return True

    def readinto(self, buffer):
        if self._head:
            count = min(len(buffer), len(self._head))
            buffer[:count] = self._head[:count]
            self._head = self._head[count:]
            return count
        return self._rest.readinto(buffer)


def _binary(file):
    """The binary stream under a file object: text streams give their
    buffer, and a stream without one (io.StringIO) its text in UTF-8."""
    if isinstance(file, io.TextIOBase):
        buffer = getattr(file, "buffer", None)
        return buffer if buffer is not None else io.BytesIO(file.read().encode("utf-8", "surrogateescape"))
    return file


def _decompressed(stream):
    """The stream, decompressed when it starts with gzip's magic bytes."""
    if hasattr(stream, "peek"):
        head = stream.peek(2)[:2]
        rest = stream
    else:
        head = stream.read(2) or b""
        rest = _Prefixed(head, stream)
    if head == _GZIP_MAGIC:
        return gzip.GzipFile(fileobj=rest, mode="rb")
    return rest


def _ranged(stream, byte_range):
    """Where reading a byte range of a plain, seekable file starts."""
    start, stop = byte_range
    if not 0 <= start <= stop:
        raise ValueError(f"byte_range must be (start, stop) with 0 <= start <= stop, not {byte_range!r}")
    stream.seek(0)
    if stream.read(2) == _GZIP_MAGIC:
        raise ValueError("byte_range needs an uncompressed file")
    at_line_start = True
    if start > 0:
        stream.seek(start - 1)
        at_line_start = stream.read(1) == b"\n"
    stream.seek(start)
    return {"skip_first": start > 0, "at_line_start": at_line_start, "length": stop - start}


def read_sd(source, jobs=None, *, skip_damaged=False, byte_range=None):
    """Yields the molecules of an SD file (or the one of a molfile) in input
    order, each with its record number (from 1) and name.

    source is a path or a file object (binary or text); gzip data is known
    by its first two bytes and decompressed. With jobs above 1, the records
    are read on that many threads of the library's own, while the caller
    takes them; without, on the caller's thread. Either way the
    interpreter's lock is released while the library works. A record the library refuses yields a DamagedRecord
    that says why, or, with skip_damaged, is skipped with a
    DamagedRecordWarning. byte_range=(start, stop) reads only the records
    whose "$$$$" line starts in that range of an uncompressed file, so that
    ranges that meet end to end give every record once; their numbers then
    count from 1 within the range.
    """
    opened = isinstance(source, (str, bytes, os.PathLike))
    stream = open(source, "rb") if opened else _binary(source)
    try:
        if byte_range is not None:
            records = _SdStream(stream, jobs, **_ranged(stream, byte_range))
        else:
            records = _SdStream(_decompressed(stream), jobs)
        label = os.fsdecode(source) if opened else str(getattr(source, "name", "<file>"))
        for item in records:
            if skip_damaged and isinstance(item, DamagedRecord):
                warnings.warn(f"{label}: record {item.record}: " + "; ".join(item.errors), DamagedRecordWarning,
                              stacklevel=2)
                continue
            yield item
    finally:
        if opened:
            stream.close()
