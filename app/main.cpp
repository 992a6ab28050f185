#include "app/Unit1.h"
#include "platform/widgets/Application.h"

int main() {
  Application->Initialize();
  Application->CreateForm(Form1);
  return Application->Run();
}
