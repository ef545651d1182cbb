// The floor: the least work any reader of an MP file must do. It maps the whole file and,
// for every line, converts the first number (if the line starts with one) with fast_float,
// summing them. The sum is printed so the work cannot be optimised away.
//
// Usage: floor FILE

#include <fast_float/fast_float.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: floor FILE\n", stderr);
    return 1;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::fprintf(stderr, "floor: cannot open %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    std::fprintf(stderr, "floor: cannot stat %s: %s\n", argv[1], std::strerror(errno));
    close(fd);
    return 1;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  double sum = 0.0;
  std::size_t lines = 0;
  if (size > 0) {
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED) {
      std::fprintf(stderr, "floor: cannot map %s: %s\n", argv[1], std::strerror(errno));
      close(fd);
      return 1;
    }
    madvise(mapped, size, MADV_SEQUENTIAL);
    const char* p = static_cast<const char*>(mapped);
    const char* const end = p + size;
    while (p < end) {
      double value = 0.0;
      const fast_float::from_chars_result result = fast_float::from_chars(p, end, value);
      if (result.ec == std::errc()) {
        sum += value;
        p = result.ptr;
      }
      ++lines;
      const void* newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
      if (newline == nullptr) break;
      p = static_cast<const char*>(newline) + 1;
    }
    munmap(mapped, size);
  }
  close(fd);
  std::printf("%.17g %zu\n", sum, lines);
  return 0;
}
