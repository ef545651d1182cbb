/*
 * Runs a command's work, writes its error text and then its output, and turns a thrown
 * TZavoduzadError or bad_alloc into a message with status 1.
 */
#include "app/TCommand.h"

#include <new>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

int TCommand::Run(const std::function<TResult()>& work, std::ostream& out, std::ostream& err) {
  try {
    const TResult result = work();
    if (!result.Error.empty()) err << result.Error << std::endl;
    if (result.Output) {
      TTextWriter writer(out);
      result.Output(writer);
      writer.Finish();
    }
    return result.Status;
  } catch (const TZavoduzadError& error) {
    err << error.what() << std::endl;
  } catch (const std::bad_alloc&) {
    err << "Out of memory" << std::endl;
  }
  return 1;
}

}  // namespace zavoduzad
