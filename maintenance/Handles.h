#pragma once

#include <cstdio>
#include <curl/curl.h>
#include <memory>
#include <zip.h>

// Owners of the C handles the maintenance code uses: each is released exactly once, on every
// path out of a function.

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// An archive being read or written. Writing commits only through zip_close() on the released
// pointer; dropping the owner discards every change.
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipEntry = std::unique_ptr<zip_file_t, ZipFileClose>;

struct ZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
// A source not yet handed to an archive.
using ZipSource = std::unique_ptr<zip_source_t, ZipSourceFree>;

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
// Cleaning up the handle also ends its cached connections (QUIT for FTP).
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

struct CurlUrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlCleanup>;

struct CurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
// A list of strings handed to libcurl (FTP commands); it must outlive the request using it.
using CurlList = std::unique_ptr<curl_slist, CurlListFree>;

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileClose>;
