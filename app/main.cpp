#include "app/Tool.h"

int main(int argc, char** argv)
{
    Tool tool;
    return tool.Run(argc, argv);
}
