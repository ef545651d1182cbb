#include "io/TRunReader.h"

#include <optional>
#include <utility>
#include <vector>

#include "io/TMPParser.h"
#include "io/TMPSink.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

// Fills a TRun as the reader goes: names and positions by slot, then each
// population block in its compact row, memory taken as the blocks arrive.
class TRunBuilder : public TMPSink {
 public:
  explicit TRunBuilder(TRun::TContent content) : content_(content) {}

  TRun Take() {
    if (!rows_) rows_.emplace(names_.Size(), 0);  // no population section
    return TRun(std::move(names_), std::move(positions_), scale_, firstYear_, std::move(*rows_));
  }

  std::vector<std::size_t> TakePatchNumbers() { return std::move(patchNumbers_); }

  void SetScale(double scale) override { scale_ = scale; }

  void AddPatch(std::size_t slot, TPatch patch) override {
    ++patchLines_;
    if (slot == names_.Size()) {
      names_.Add(patch.Name());
      positions_.push_back(patch.Coordinates());
      patchNumbers_.push_back(patchLines_);
    } else {
      positions_[slot] = patch.Coordinates();  // a repeated name: the later line wins
      patchNumbers_[slot] = patchLines_;
    }
  }

  std::optional<TRun::TContent> RowContent() const override { return content_; }

  void SetRow(std::size_t slot, TPopulationRow row) override { rows_->Put(slot, std::move(row)); }

  void BeginPopulations(int32_t firstYear, int64_t timeSteps) override {
    firstYear_ = firstYear;
    rows_.emplace(names_.Size(), static_cast<std::size_t>(timeSteps));
  }

  // Takes whole blocks only, every year from BeginPopulations' firstYear on,
  // as TMPParser gives them.
  void SetPopulations(std::size_t slot, int32_t firstYear,
                      const std::vector<double>& populations) override {
    if (firstYear != firstYear_ || populations.size() != rows_->Length()) {
      throw TZavoduzadError("A population block does not cover the years of the file");
    }
    if (content_ == TRun::TContent::kOccupancy) {
      rows_->StoreOccupancy(slot, populations);
    } else {
      rows_->Store(slot, populations);
    }
  }

 private:
  TRun::TContent content_;
  TNameList names_;                        // by slot
  std::vector<TPoint> positions_;          // by slot
  std::vector<std::size_t> patchNumbers_;  // by slot
  std::size_t patchLines_ = 0;
  std::optional<double> scale_;  // none without a scale line
  int32_t firstYear_ = 0;
  std::optional<TPopulationRows> rows_;
};

}  // namespace

TRun TRunReader::Load(const std::string& path, int32_t startYear, TRun::TContent content,
                      TParallelism parallelism, uint64_t minPartBytes) {
  return LoadNumbered(path, startYear, content, parallelism, minPartBytes).Run;
}

TRunReader::TNumberedRun TRunReader::LoadNumbered(const std::string& path, int32_t startYear,
                                                  TRun::TContent content, TParallelism parallelism,
                                                  uint64_t minPartBytes) {
  TRunBuilder builder(content);
  TMPParser::ReadMP(path, startYear, builder, parallelism, minPartBytes);
  TRun run = builder.Take();
  return {std::move(run), builder.TakePatchNumbers()};
}

TRun TRunReader::Load(std::istream& stream, int32_t startYear, TRun::TContent content) {
  TRunBuilder builder(content);
  TMPParser::ReadMP(stream, startYear, builder);
  return builder.Take();
}

}  // namespace zavoduzad
