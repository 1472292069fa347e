// How loud a file of raw 32-bit float samples is (what SDL's disk audio
// driver writes): prints its peak and RMS, and fails when it is quieter than
// the level asked for, or empty.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pcm_level FILE MIN_RMS\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pcm_level: cannot read %s\n", argv[1]);
    return 1;
  }
  double sum = 0, peak = 0;
  long n = 0;
  float block[4096];
  while (in.read(reinterpret_cast<char*>(block), sizeof block) || in.gcount() > 0) {
    long got = long(in.gcount()) / long(sizeof(float));
    for (long i = 0; i < got; ++i) {
      double x = block[i];
      if (!std::isfinite(x)) {
        std::fprintf(stderr, "pcm_level: a sample that is not a number\n");
        return 1;
      }
      sum += x * x;
      peak = std::fmax(peak, std::fabs(x));
    }
    n += got;
  }
  double rms = n > 0 ? std::sqrt(sum / double(n)) : 0;
  std::printf("%ld samples, peak %.4f, rms %.4f\n", n, peak, rms);
  return n > 0 && rms >= std::atof(argv[2]) ? 0 : 1;
}
