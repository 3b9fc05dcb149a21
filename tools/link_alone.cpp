// An empty program linked with every object of one subsystem library and only the libraries that
// subsystem may use: it fails to link when the subsystem calls into a later one.
int main()
{
    return 0;
}
