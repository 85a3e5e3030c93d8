// The application layer's library; the main window and its parts land here.
