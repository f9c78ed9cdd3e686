/*
 * Reads and writes zip archives held in memory, through libzip. A ZipReader keeps the archive's
 * bytes and unpacks entries in pieces, trusting an entry's declared size no further than the data
 * bears it out. WriteZip adds entries to an archive over an empty source, and closing the archive
 * writes the result into that source, from which it is read back. Sources are reference counted,
 * so each handle and each archive needs a share of its own.
 */
#include "platform/zip.h"

#include <algorithm>

#include <openssl/hmac.h>
#include <zip.h>

#include "platform/error.h"
#include "platform/memory.h"
#include "platform/settings.h"

namespace ostrada {
namespace {

constexpr std::size_t kPieceSize = 64 * 1024;
constexpr zip_uint16_t kFixedDate = (20 << 9) | (1 << 5) | 1;  // 1 January 2000, as zip packs it

using Source = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;
using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;
using Entry = std::unique_ptr<zip_file_t, int (*)(zip_file_t*)>;

// The 0 tells libzip not to free the buffer. It is not copied either, so the bytes must outlive
// the source and any archive that reads from it.
Source SourceOver(ByteView bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  if (!source) throw std::bad_alloc();
  return source;
}

// A successful open takes over one reference to the source, while the caller's handle still
// releases its own, hence the extra share. A failed open takes none. Dropping the returned handle
// discards changes that were not written by zip_close.
Archive Open(const Source& source, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  Archive archive(zip_open_from_source(source.get(), flags, &error), zip_discard);
  // Copied out first, because the text can belong to the error that the next line clears.
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (!archive) throw Error("cannot open the archive: {}", reason);
  zip_source_keep(source.get());  // the archive's own share
  return archive;
}

/// An AES entry may carry an authentication code in place of a checksum. libzip 1.7 reports the absent checksum just as
/// it reports a wrong code, so the code is checked here.
bool IsAuthenticAesEntry(zip_t* archive, std::size_t index, const std::string& password, std::size_t archive_size) {
  // The stored data is laid out as salt, password verifier, cipher text and authentication code.
  constexpr std::size_t kVerifierSize = 2, kCodeSize = 10, kLongestKey = 32;
  constexpr int kKeyRounds = 1000;

  zip_stat_t info;
  if (zip_stat_index(archive, index, 0, &info) != 0 || info.crc != 0) return false;
  if (info.encryption_method < ZIP_EM_AES_128 || info.encryption_method > ZIP_EM_AES_256) return false;
  // The three AES methods have consecutive numbers: AES-256 is two past AES-128, so its key has 32
  // bytes and its salt 16. Such an entry needs at least 16 + 2 + 10 = 28 bytes.
  const std::size_t key_size = 16 + 8 * (info.encryption_method - ZIP_EM_AES_128);
  const std::size_t salt_size = key_size / 2;
  // The upper bound comes before the allocation below, so that a false size cannot ask for more
  // memory than the archive itself takes.
  if (info.comp_size < salt_size + kVerifierSize + kCodeSize || info.comp_size > archive_size) return false;

  Bytes stored(info.comp_size);
  // Reads the entry as stored, without decrypting, since the code is computed over the cipher
  // text.
  const Entry entry(zip_fopen_index(archive, index, ZIP_FL_ENCRYPTED), zip_fclose);
  if (!entry || zip_fread(entry.get(), stored.data(), stored.size()) != std::ssize(stored)) return false;
  const ByteView cipher_text = ByteView(stored).first(stored.size() - kCodeSize).subspan(salt_size + kVerifierSize);

  std::uint8_t keys[2 * kLongestKey], code[EVP_MAX_MD_SIZE];  // the cipher's key, then the code's
  // One derivation yields both keys, 64 bytes for AES-256, and the second half keys the HMAC. Of
  // its 20 bytes, the entry stores the first 10.
  return PKCS5_PBKDF2_HMAC_SHA1(password.data(), password.size(), stored.data(), salt_size, kKeyRounds, 2 * key_size,
                                keys) &&
         HMAC(EVP_sha1(), keys + key_size, key_size, cipher_text.data(), cipher_text.size(), code, nullptr) &&
         std::equal(code, code + kCodeSize, stored.end() - kCodeSize);
}

// The entry's content is read when the archive is closed, not here, so it must stay in place until
// then. A name that ends in a slash makes a directory, whose content and password are not used.
void Add(zip_t* archive, const ZipEntry& entry, const std::string& password) {
  const auto check = [&](zip_int64_t result) {
    if (result < 0) throw Error("cannot add {} to the archive: {}", entry.name, zip_strerror(archive));
    return result;
  };
  zip_int64_t index;
  if (entry.name.ends_with('/')) {
    index = check(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8));
  } else {
    const Source content = SourceOver(entry.content);
    index = check(zip_file_add(archive, entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8));
    // The archive has taken over one reference, and `content` will release another. If adding
    // failed, the check above has already thrown and no share is due.
    zip_source_keep(content.get());
    if (!password.empty()) check(zip_file_set_encryption(archive, index, ZIP_EM_TRAD_PKWARE, password.c_str()));
  }
  // The traditional cipher derives its password check from the time of writing, which must then stay as it is.
  if (password.empty()) check(zip_file_set_dostime(archive, index, 0, kFixedDate, 0));
}

}  // namespace

// The archive reads `bytes_` in place, so that member must be initialised before `archive_` and
// stay unchanged while the archive is open. The temporary source may go, as Open gave the archive
// its own share.
ZipReader::ZipReader(Bytes archive, const std::string& password)
    : bytes_(std::move(archive)), password_(password), archive_(Open(SourceOver(bytes_), ZIP_RDONLY)) {
  // libzip takes a source without bytes for an archive without entries, so emptiness is refused
  // here.
  if (bytes_.empty()) throw Error("cannot open the archive: it is empty");
  if (!password.empty()) zip_set_default_password(archive_.get(), password.c_str());
}

std::size_t ZipReader::EntryCount() const { return zip_get_num_entries(archive_.get(), 0); }

std::string ZipReader::EntryName(std::size_t index) const {
  const char* name = zip_get_name(archive_.get(), index, 0);
  // Falls back to an empty name, so that building an error message about a bad index does not fail
  // itself.
  return name ? name : "";
}

std::optional<std::size_t> ZipReader::Find(const std::string& name) const {
  const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
  if (index < 0) return std::nullopt;
  return index;
}

// The size is what the archive claims, not what unpacking will yield; ReadInPieces holds the entry
// to it.
std::uint64_t ZipReader::DeclaredSize(std::size_t index) const {
  zip_stat_t info;
  if (zip_stat_index(archive_.get(), index, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE))
    throw Error("cannot unpack {}: {}", EntryName(index), zip_strerror(archive_.get()));
  return info.size;
}

void ZipReader::ReadInPieces(std::size_t index, const std::function<void(ByteView)>& consume) const {
  ReadInPieces(index, DeclaredSize(index), consume);
}

// Pieces reach `consume` before the end of the entry has been verified, so after an Error the
// caller must discard what it was given. A piece is valid only during the call, since the buffer
// is reused. An empty entry makes no call.
void ZipReader::ReadInPieces(std::size_t index, std::uint64_t declared,
                             const std::function<void(ByteView)>& consume) const {
  const Entry entry(zip_fopen_index(archive_.get(), index, 0), zip_fclose);
  if (!entry) throw Error("cannot unpack {}: {}", EntryName(index), zip_strerror(archive_.get()));
  std::uint8_t piece[kPieceSize];
  // The library inflates for as long as the compressed data goes on, and only compares sizes at the end. So no more
  // than one byte past the declared size is asked for, and that byte makes the entry corrupt.
  for (std::uint64_t unpacked = 0;;) {
    const std::uint64_t left = declared - unpacked;
    // For 100 declared bytes the first read asks for 101 and gets 100; the next asks for 1 and
    // gets 0, which ends the loop.
    const zip_int64_t count = zip_fread(entry.get(), piece, left < sizeof piece ? left + 1 : sizeof piece);
    if (count == 0) return;
    if (count < 0) {
      const bool checksum_failed = zip_error_code_zip(zip_file_get_error(entry.get())) == ZIP_ER_CRC;
      if (checksum_failed && IsAuthenticAesEntry(archive_.get(), index, password_, bytes_.size())) return;
      throw Error("cannot unpack {}: {}", EntryName(index), zip_file_strerror(entry.get()));
    }
    unpacked += count;
    if (unpacked > declared)
      throw Error("cannot unpack {}: it is corrupt, as it unpacks to more than the {} bytes that it declares",
                  EntryName(index), declared);
    consume({piece, static_cast<std::size_t>(count)});
  }
}

Bytes ZipReader::Read(std::size_t index, std::size_t limit, std::string_view setting) const {
  const std::uint64_t declared = DeclaredSize(index);
  // Checking the declared size is enough to keep to the limit, because ReadInPieces refuses
  // anything beyond it. `setting` only names the limit in the message.
  if (declared > limit) {
    throw Error("cannot unpack {}: it is too large: {} bytes, of which {} may be held{}", EntryName(index), declared,
                limit, setting.empty() ? "" : fmt::format(" ({})", setting));
  }
  Bytes content;
  // The declared size may be false, so the reservation is capped; a larger entry grows the buffer
  // as its data arrives.
  content.reserve(std::min<std::uint64_t>(declared, Memory::kLargestReservation));
  ReadInPieces(index, declared, [&](ByteView piece) { content.insert(content.end(), piece.begin(), piece.end()); });
  return content;
}

Bytes ZipReader::Read(std::size_t index, std::string_view setting) const {
  return Read(index, Settings::Current().Limit(setting), setting);
}

Bytes WriteZip(const std::vector<ZipEntry>& entries, const std::string& password) {
  const Source output = SourceOver({});
  Archive archive = Open(output, ZIP_TRUNCATE);
  for (const ZipEntry& entry : entries) Add(archive.get(), entry, password);
  if (zip_close(archive.get()) != 0) throw Error("cannot write the archive: {}", zip_strerror(archive.get()));
  // Released only after a successful close. When closing fails, the archive still exists and its
  // handle discards it.
  static_cast<void>(archive.release());  // closing has freed it

  zip_stat_t written;
  // An archive without entries leaves nothing in the source to open.
  if (zip_source_stat(output.get(), &written) != 0 || zip_source_open(output.get()) != 0) {
    throw Error("cannot write the archive: it has no entries");
  }
  Bytes bytes(written.size);
  zip_source_read(output.get(), bytes.data(), bytes.size());
  zip_source_close(output.get());
  return bytes;
}

}  // namespace ostrada
