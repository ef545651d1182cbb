// Reads an MP file through the installed library and prints the patch count,
// the yearly MCP areas and the weighted centroid of the last year, so that
// the test can compare them with the command's own table.
#include <zavoduzad/zavoduzad.h>

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "consumer MPFile\n";
    return 2;
  }
  try {
    const zavoduzad::TPatches patches = zavoduzad::TMPParser::LoadMP(argv[1], 2000);
    std::cout << "Num patches loaded," << patches.Size() << "\n";
    const std::vector<double> areas = zavoduzad::TCentroidTools::Zavoduzad(patches);
    for (std::size_t i = 0; i < areas.size(); ++i) std::cout << 2000 + i << "," << areas[i] << "\n";
    const zavoduzad::TPoint centre = zavoduzad::TCentroidTools::WeightedMeans(patches, 2011);
    std::cout << "weighted 2011," << centre.X << "," << centre.Y << "\n";
  } catch (const zavoduzad::TZavoduzadError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
