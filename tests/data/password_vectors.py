#!/usr/bin/python3
"""Reference vectors for the stored-password encoding, computed independently of the C++ code.

RIPEMD-128 is written out here from the published algorithm (pycryptodome has no RIPEMD-128);
CAST-128, AES-128 and the 8-bit CFB mode come from pycryptodome (Debian: python3-pycryptodome,
imported as Cryptodome). Run with /usr/bin/python3; prints C++ rows for tests/tst_password.cpp.
"""

import base64
import struct
import sys

from Cryptodome.Cipher import AES, CAST

LOGIN_PASS_PHRASE = b"Tz7#pLq!2wXc$9Vb^kR4m&Nd6*Hs"
FTP_PASS_PHRASE = b"Wm3@Kd8%Qa1!Zr6^Ly2*Fe9~Pu4+"

# Message-word order and rotation amounts of the left and right lines.
R_LEFT = [
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    7, 4, 13, 1, 10, 6, 15, 3, 12, 0, 9, 5, 2, 14, 11, 8,
    3, 10, 14, 4, 9, 15, 8, 1, 2, 7, 0, 6, 13, 11, 5, 12,
    1, 9, 11, 10, 0, 8, 12, 4, 13, 3, 7, 15, 14, 5, 6, 2,
]
R_RIGHT = [
    5, 14, 7, 0, 9, 2, 11, 4, 13, 6, 15, 8, 1, 10, 3, 12,
    6, 11, 3, 7, 0, 13, 5, 10, 14, 15, 8, 12, 4, 9, 1, 2,
    15, 5, 1, 3, 7, 14, 6, 9, 11, 8, 12, 2, 10, 0, 4, 13,
    8, 6, 4, 1, 3, 11, 15, 0, 5, 12, 2, 13, 9, 7, 10, 14,
]
S_LEFT = [
    11, 14, 15, 12, 5, 8, 7, 9, 11, 13, 14, 15, 6, 7, 9, 8,
    7, 6, 8, 13, 11, 9, 7, 15, 7, 12, 15, 9, 11, 7, 13, 12,
    11, 13, 6, 7, 14, 9, 13, 15, 14, 8, 13, 6, 5, 12, 7, 5,
    11, 12, 14, 15, 14, 15, 9, 8, 9, 14, 5, 6, 8, 6, 5, 12,
]
S_RIGHT = [
    8, 9, 9, 11, 13, 15, 15, 5, 7, 7, 8, 11, 14, 14, 12, 6,
    9, 13, 15, 7, 12, 8, 9, 11, 7, 7, 12, 7, 6, 15, 13, 11,
    9, 7, 15, 11, 8, 6, 6, 14, 12, 13, 5, 14, 13, 13, 7, 5,
    15, 5, 8, 11, 14, 14, 6, 14, 6, 9, 12, 9, 12, 5, 15, 8,
]
K_LEFT = [0x00000000, 0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC]
K_RIGHT = [0x50A28BE6, 0x5C4DD124, 0x6D703EF3, 0x00000000]
MASK = 0xFFFFFFFF


def _rol(x, n):
    return ((x << n) | (x >> (32 - n))) & MASK


def _f(j, x, y, z):
    if j == 0:
        return x ^ y ^ z
    if j == 1:
        return (x & y) | (~x & z)
    if j == 2:
        return (x | ~y) ^ z
    return (x & z) | (y & ~z)


def ripemd128(data):
    h = [0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476]
    msg = data + b"\x80" + b"\x00" * ((55 - len(data)) % 64) + struct.pack("<Q", 8 * len(data))
    for block in range(0, len(msg), 64):
        x = struct.unpack("<16I", msg[block:block + 64])
        al, bl, cl, dl = h
        ar, br, cr, dr = h
        for j in range(64):
            rnd = j // 16
            t = _rol((al + (_f(rnd, bl, cl, dl) & MASK) + x[R_LEFT[j]] + K_LEFT[rnd]) & MASK,
                     S_LEFT[j])
            al, dl, cl, bl = dl, cl, bl, t
            t = _rol((ar + (_f(3 - rnd, br, cr, dr) & MASK) + x[R_RIGHT[j]] + K_RIGHT[rnd]) & MASK,
                     S_RIGHT[j])
            ar, dr, cr, br = dr, cr, br, t
        t = (h[1] + cl + dr) & MASK
        h[1] = (h[2] + dl + ar) & MASK
        h[2] = (h[3] + al + br) & MASK
        h[3] = (h[0] + bl + cr) & MASK
        h[0] = t
    return struct.pack("<4I", *h)


def check_ripemd128():
    known = {
        b"": "cdf26213a150dc3ecb610f18f6b38b46",
        b"abc": "c14a12199c66e4ba84636b0f69144c77",
        b"message digest": "9e327b3d6e523062afc1132d7df9d1b8",
        b"1234567890" * 8: "3f45ef194732c2dbb2c4a2c769795fa3",
    }
    for text, digest in known.items():
        got = ripemd128(text).hex()
        if got != digest:
            sys.exit(f"RIPEMD-128 self-test failed for {text!r}: {got} != {digest}")


def encode(module, pass_phrase, plain):
    data = plain.encode("cp949")
    if not data:
        return ""
    key = ripemd128(pass_phrase)
    iv = module.new(key, module.MODE_ECB).encrypt(bytes(module.block_size))
    cipher = module.new(key, module.MODE_CFB, iv=iv, segment_size=8)
    return base64.b64encode(cipher.encrypt(data)).decode("ascii")


def decode(module, pass_phrase, stored):
    data = base64.b64decode(stored)
    key = ripemd128(pass_phrase)
    iv = module.new(key, module.MODE_ECB).encrypt(bytes(module.block_size))
    return module.new(key, module.MODE_CFB, iv=iv, segment_size=8).decrypt(data).decode("cp949")


def main():
    check_ripemd128()
    plains = ["1234", "가계부2007", "", "abcde", "한글a", "Secret-Pass_18byte"]
    for name, module, phrase in (("login", CAST, LOGIN_PASS_PHRASE),
                                 ("ftp", AES, FTP_PASS_PHRASE)):
        print(f"// {name}: key = RIPEMD-128 = {ripemd128(phrase).hex()}")
        for plain in plains:
            stored = encode(module, phrase, plain)
            assert decode(module, phrase, stored) == plain
            print(f'    {{u"{plain}"_s, u"{stored}"_s}},')


if __name__ == "__main__":
    main()
