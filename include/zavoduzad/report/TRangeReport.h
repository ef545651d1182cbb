#pragma once

#include "model/TParallelism.h"
#include "model/TRun.h"
#include "report/TRangeRequest.h"
#include "report/TRangeTable.h"

namespace zavoduzad {

// The yearly range table of a run: the columns that every table has, then
// those that the request asks for, computed on the threads of `parallelism`;
// the table is the same for every number.
class TRangeReport {
 public:
  // Fails with the request's first problem (TRangeRequest::Check).
  TRangeReport(TRun run, const TRangeRequest& request, TParallelism parallelism = {});

  // The run as analysed: cleaned when the request asks for it.
  const TRun& Run() const { return run_; }
  const TRangeTable& Table() const { return table_; }
  TRangeTable TakeTable() { return std::move(table_); }

 private:
  TRun run_;
  TRangeTable table_;
};

}  // namespace zavoduzad
