#pragma once

#include "model/TRun.h"
#include "report/TRangeRequest.h"
#include "report/TRangeTable.h"

namespace zavoduzad {

// The yearly range table of a run: the columns that every table has, then
// those that the request asks for, computed on up to `threads` threads; the
// table is the same for every number.
class TRangeReport {
 public:
  // Fails with the request's first problem (TRangeRequest::Check).
  TRangeReport(TRun run, const TRangeRequest& request, unsigned threads = 1);

  // The run as analysed: cleaned when the request asks for it.
  const TRun& Run() const { return run_; }
  const TRangeTable& Table() const { return table_; }
  TRangeTable TakeTable() { return std::move(table_); }

 private:
  TRun run_;
  TRangeTable table_;
};

}  // namespace zavoduzad
